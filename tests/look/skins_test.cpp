/*
 * Drives SkinLibrary, which loads the skin engine from an in-memory image and puts skins on the
 * running Qt application, and checks what a user would see. The fixture builds a small window of
 * the program's kinds of control and records its pixels and the application palette before any
 * skin. The tests then compare the style sheet, palette and pixels after skins go on and come off.
 * Others count load attempts, find the engine's exports and call them directly, and call the host
 * callbacks through which the engine hands over a sheet and palette roles.
 */
#include "look/skin_host_api.h"
#include "look/skin_library.h"
#include "look/skin_sheet.h"
#include "look/skins.h"
#include "tests/look/memory_maps.h"

#ifdef _WIN32
#include <windows.h>
#undef near // an old macro of windows.h; a function of this file
#endif

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace {

// Pairs a label for SCOPED_TRACE with the function that returns that embedded skin file's bytes.
struct Skin {
    const char* name;
    QByteArray (*bytes)();
};

const std::array<Skin, 3> embeddedSkins{{
    {"defaultSkin", defaultSkin},
    {"simpleBlueSkin", simpleBlueSkin},
    {"chineseStyleSkin", chineseStyleSkin},
}};

// The fallback is not a sheet any skin yields. If skinSheet refused a skin, the comparison with
// the applied sheet fails instead of matching the empty sheet of a removed skin.
QString sheetOf(const QByteArray& skin)
{
    return QString::fromStdString(skinSheet(skin.toStdString()).value_or("(no skin file)"));
}

// Takes the first link role of the skin's SkinPalette rule. An invalid QColor means the rule has
// none, and the test stops on that.
QColor linkColourOf(const QByteArray& skin)
{
    for (const PelmoraPaletteRole& role : skinPaletteRoles(sheetOf(skin).toStdString()))
        if (role.role == PELMORA_ROLE_LINK)
            return QColor::fromRgba(role.argb);
    return {};
}

// Alpha is ignored, and each of red, green and blue must be within tolerance: (100,100,100) and
// (110,90,100) are near at 12 but not at 6.
bool near(QColor a, QColor b, int tolerance = 12)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// A window with the kinds of control the program's windows have, at the sizes its forms give.
class SkinsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(320, 100);
        // Each control is parented to the window, which deletes it, and each is placed at a fixed
        // geometry, as the forms place theirs.
        button = place(new QPushButton(QString::fromUtf8("控制柄样式"), &window), 10, 10, 72, 24);
        checkBox = place(new QCheckBox(QString::fromUtf8("淘宝店铺"), &window), 10, 40, 70, 24);
        field = place(new QLineEdit(QStringLiteral("1920"), &window), 100, 40, 42, 19);
        link = place(new QLabel(&window), 100, 10, 67, 24);
        link->setTextFormat(Qt::RichText);
        link->setText(QString::fromUtf8("<a href=\"#\">使用教程</a>"));
        // Showing the window and running events let it paint before the grab. The plain image and
        // palette are taken before any skin, so tests can demand an exact return to them.
        window.show();
        QApplication::processEvents();
        plainLook = window.grab().toImage();
        plainPalette = QApplication::palette();
    }

    // The application's style sheet and palette are shared by every test, so each test leaves them
    // plain.
    void TearDown() override { library.removeSkin(); }

    template <typename Control>
    Control* place(Control* control, int x, int y, int width, int height)
    {
        control->setGeometry(x, y, width, height);
        return control;
    }

    // Pending events run first, so a style sheet or palette change just made is painted before the
    // grab.
    QImage look()
    {
        QApplication::processEvents();
        return window.grab().toImage();
    }

    // The point is in window coordinates, 4 pixels in from the button's left edge and halfway down
    // its 24-pixel height.
    QColor buttonBackground() { return look().pixelColor(button->geometry().topLeft() + QPoint(4, 12)); }

    // Whether the link label shows a colour near `colour` (its underline is drawn in it).
    bool linkShows(QColor colour)
    {
        // Only the label's own rectangle is scanned, and the scan stops at the first pixel within
        // 6 per channel.
        const QImage shown = look().copy(link->geometry());
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (near(shown.pixelColor(x, y), colour, 6))
                    return true;
        return false;
    }

    QWidget window;
    QPushButton* button;
    QCheckBox* checkBox;
    QLineEdit* field;
    QLabel* link;
    QImage plainLook;
    QPalette plainPalette;
    // Each test gets its own library built from the real engine image, so load counts start at
    // zero.
    SkinLibrary library{skinLibraryImage};
};

// The engine's code lies in memory our loader filled, not in a file of the disk: a sealed memory
// file on Linux; on Windows memory that no module the system loaded owns.
::testing::AssertionResult loadedFromMemory(const void* entry)
{
#ifdef _WIN32
    HMODULE owner = nullptr;
    // With the address flag, the call succeeds only when the address lies inside a module the
    // system loader mapped. The refcount flag means the found handle needs no release.
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<LPCWSTR>(entry), &owner))
        return ::testing::AssertionFailure() << "the code belongs to a module the system loaded";
    return ::testing::AssertionSuccess();
#else
    // mappedFileAt names the mapping that holds the address. Linux names memfd mappings "/memfd:"
    // followed by their name, and rfind at position 0 tests for that prefix alone.
    const std::string file = mappedFileAt(entry);
    if (file.rfind("/memfd:", 0) == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "mapped from " << file;
#endif
}

TEST_F(SkinsTest, EachSkinHasItsOwnLookAndRemovingItGivesThePlainLookBack)
{
    // Starting from the unskinned colour, each skin's button must differ by more than 3 in some
    // channel from the plain look and from every skin before it.
    std::vector<QColor> backgrounds{buttonBackground()};
    for (const Skin& skin : embeddedSkins) {
        SCOPED_TRACE(skin.name);
        library.applySkin(skin.bytes());
        // The application's sheet must be the skin file without its header, with no shift applied.
        EXPECT_EQ(qApp->styleSheet(), sheetOf(skin.bytes()));
        const QColor background = buttonBackground();
        for (const QColor& other : backgrounds)
            EXPECT_FALSE(near(background, other, 3)) << background.name().toStdString();
        backgrounds.push_back(background);

        // Links take the skin's colour, also in labels whose text was set before the skin.
        const QColor linkColour = linkColourOf(skin.bytes());
        ASSERT_TRUE(linkColour.isValid());
        EXPECT_EQ(QApplication::palette().color(QPalette::Link), linkColour);
        EXPECT_TRUE(linkShows(linkColour));
    }

    // After three skins, removal must restore the empty sheet, the same palette and the same
    // pixels.
    library.removeSkin();
    EXPECT_EQ(qApp->styleSheet(), QString());
    EXPECT_EQ(QApplication::palette(), plainPalette);
    EXPECT_TRUE(look() == plainLook) << "the plain look does not come back";
}

TEST_F(SkinsTest, TheEngineIsLoadedOnceFromMemory)
{
    EXPECT_FALSE(library.isLoaded());
    library.removeSkin(); // nothing was put on: no load for it
    EXPECT_EQ(library.loadAttempts(), 0);

    for (int round = 0; round < 4; ++round) {
        for (const Skin& skin : embeddedSkins)
            library.applySkin(skin.bytes());
        library.removeSkin();
    }
    // Twelve applies and four removals share one load attempt.
    EXPECT_EQ(library.loadAttempts(), 1);
    ASSERT_TRUE(library.isLoaded());
    // The export's address is tested, not the module handle, because the code itself must lie in
    // memory the loader filled.
    const void* entry = findExport(*library.module(), "SkinH_AttachRes");
    EXPECT_TRUE(loadedFromMemory(entry));
}

TEST_F(SkinsTest, TheProgramsSkinsGoOnAndComeOff)
{
    // These are the program's own free functions. The end of the test expects them to have loaded
    // the engine exactly once through programSkinLibrary.
    applySkin(chineseStyleSkin());
    EXPECT_EQ(qApp->styleSheet(), sheetOf(chineseStyleSkin()));
    applySkin(simpleBlueSkin());
    EXPECT_EQ(qApp->styleSheet(), sheetOf(simpleBlueSkin()));
    removeSkin();
    EXPECT_TRUE(look() == plainLook);
    applySkin(defaultSkin());
    EXPECT_EQ(qApp->styleSheet(), sheetOf(defaultSkin()));
    removeSkin();
    EXPECT_EQ(qApp->styleSheet(), QString());

    EXPECT_EQ(programSkinLibrary().loadAttempts(), 1);
    ASSERT_TRUE(programSkinLibrary().isLoaded());
    const void* entry = findExport(*programSkinLibrary().module(), "SkinH_Detach");
    EXPECT_TRUE(loadedFromMemory(entry));
}

TEST_F(SkinsTest, HueAndSaturationShiftTheSkinsColours)
{
    const QByteArray skin = simpleBlueSkin();
    const auto sheetWith = [&](int hue, int saturation) {
        library.applySkin(skin, hue, saturation);
        return qApp->styleSheet();
    };
    const QString own = sheetWith(0, 0);
    EXPECT_EQ(own, sheetOf(skin));
    const QColor ownBackground = buttonBackground();

    EXPECT_NE(sheetWith(120, 0), own);
    EXPECT_FALSE(near(buttonBackground(), ownBackground, 3));
    EXPECT_NE(sheetWith(0, -60), own);
    // Going back to 0, 0 after other shifts gives the skin's own text, so each shift is taken from
    // the original sheet rather than stacked on the last one.
    EXPECT_EQ(sheetWith(0, 0), own) << "no shift gives the skin's own colours back";

    // Shifts beyond the limits are held to them.
    struct Clamp {
        int hue, saturation, heldHue, heldSaturation;
    };
    // Hue is held to -180 to 180 and saturation to -100 to 100, so 181, -101 acts as 180, -100.
    // Requiring the held sheet to differ from the skin's own sheet keeps the equality from passing
    // on two unshifted sheets.
    for (const Clamp& c : {Clamp{500, 0, 180, 0}, Clamp{-500, 0, -180, 0}, Clamp{0, 500, 0, 100}, Clamp{0, -500, 0, -100},
                           Clamp{181, -101, 180, -100}}) {
        SCOPED_TRACE(testing::Message() << c.hue << ", " << c.saturation);
        const QString held = sheetWith(c.heldHue, c.heldSaturation);
        EXPECT_NE(held, own);
        EXPECT_EQ(sheetWith(c.hue, c.saturation), held);
    }
}

TEST_F(SkinsTest, TheEngineRefusesWhatIsNoSkinFileAndKeepsTheSkinOn)
{
    library.applySkin(chineseStyleSkin());
    const QString skinned = qApp->styleSheet();
    ASSERT_TRUE(library.isLoaded());
    using AttachRes = int (*)(const unsigned char*, int, const char*, int, int, int);
    const auto attach = reinterpret_cast<AttachRes>(findExport(*library.module(), "SkinH_AttachRes"));
    ASSERT_NE(attach, nullptr);

    // The engine's own image is among the refused inputs, so a binary is never taken as a skin.
    for (const QByteArray& notASkin : {QByteArray(), QByteArray("QPushButton { color: #ff0000; }"),
                                       QByteArray("PELMORA-SKIN 9\nQPushButton { color: #ff0000; }"),
                                       QByteArray(".SHE\x01\x02\x03\x04", 8), skinLibraryImage()}) {
        EXPECT_EQ(attach(reinterpret_cast<const unsigned char*>(notASkin.constData()), int(notASkin.size()), nullptr, 0,
                         0, 0),
                  0);
        EXPECT_EQ(qApp->styleSheet(), skinned);
    }
    EXPECT_EQ(attach(nullptr, 10, nullptr, 0, 0, 0), 0);
    EXPECT_EQ(qApp->styleSheet(), skinned);

    // The same call through applySkin: the skin stays on, with the shift still applied to it.
    library.applySkin("not a skin", 90, 0);
    EXPECT_NE(qApp->styleSheet(), skinned);
    // Applying the same skin unshifted afterwards gives exactly the first sheet back.
    library.applySkin(chineseStyleSkin());
    EXPECT_EQ(qApp->styleSheet(), skinned);
}

TEST_F(SkinsTest, WithoutAnEngineSkinOperationsDoNothingUntilALoadSucceeds)
{
    // Two starting bytes followed by 510 zero bytes make a 512-byte image that the load fails on.
    QByteArray image = QByteArray("MZ") + QByteArray(510, '\0');
    // The lambda holds the image by reference, so each later assignment changes what the next load
    // attempt reads.
    SkinLibrary failing([&] { return image; });

    failing.applySkin(simpleBlueSkin());
    EXPECT_FALSE(failing.isLoaded());
    EXPECT_EQ(failing.loadAttempts(), 2) << "one try before putting the skin on, one before shifting its colours";
    EXPECT_EQ(qApp->styleSheet(), QString());
    failing.removeSkin();
    EXPECT_EQ(failing.loadAttempts(), 2) << "taking off a skin that was never put on loads nothing";
    EXPECT_TRUE(look() == plainLook);

    // The first 1000 bytes of the real image also fail to load. This apply makes attempts 3 and 4.
    image = skinLibraryImage().left(1000);
    failing.applySkin(simpleBlueSkin(), 30, 20);
    EXPECT_FALSE(failing.isLoaded());
    EXPECT_EQ(qApp->styleSheet(), QString());

    image = skinLibraryImage();
    failing.applySkin(simpleBlueSkin());
    EXPECT_TRUE(failing.isLoaded());
    // Two failed attempts, two more failed, then one that succeeds: 5.
    EXPECT_EQ(failing.loadAttempts(), 5);
    EXPECT_EQ(qApp->styleSheet(), sheetOf(simpleBlueSkin()));
    failing.removeSkin();
    EXPECT_EQ(qApp->styleSheet(), QString());
}

#ifndef _WIN32
// (A shared object of the Linux build; the Windows loader's own modules are tested in
// skin_engine_tests.)
TEST_F(SkinsTest, AnEngineWithoutTheEntryPointsChangesNothing)
{
    // LOOK_MODULE_WITHOUT_ENTRY_POINTS is a build-time path to a shared object that exports a test
    // symbol but not the skin entry points.
    QFile file(QStringLiteral(LOOK_MODULE_WITHOUT_ENTRY_POINTS));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray image = file.readAll();
    SkinLibrary partial([&] { return image; });

    partial.applySkin(chineseStyleSkin(), 40, 40);
    // The load succeeds and is kept. The later apply and removal change nothing and try no second
    // load.
    ASSERT_TRUE(partial.isLoaded());
    EXPECT_NE(findExport(*partial.module(), "pelmora_look_test_entry"), nullptr);
    partial.removeSkin();
    partial.applySkin(defaultSkin());
    EXPECT_EQ(partial.loadAttempts(), 1);
    EXPECT_EQ(qApp->styleSheet(), QString());
    EXPECT_TRUE(look() == plainLook);
}
#endif

// These are the host callbacks the engine calls, declared so the test can call them the same way.
extern "C" int pelmora_skin_put_on(const char*, size_t, const PelmoraPaletteRole*, size_t);
extern "C" void pelmora_skin_take_off(void);

// The program's side, called as the engine calls it: every role lands on its own Qt role.
TEST_F(SkinsTest, TheProgramPutsOnWhatTheEngineHandsIt)
{
    // The fourteen engine roles, each paired with the Qt role it must set.
    const std::pair<PelmoraPaletteRoleName, QPalette::ColorRole> roles[] = {
        {PELMORA_ROLE_WINDOW, QPalette::Window},
        {PELMORA_ROLE_WINDOW_TEXT, QPalette::WindowText},
        {PELMORA_ROLE_BASE, QPalette::Base},
        {PELMORA_ROLE_ALTERNATE_BASE, QPalette::AlternateBase},
        {PELMORA_ROLE_TEXT, QPalette::Text},
        {PELMORA_ROLE_BUTTON, QPalette::Button},
        {PELMORA_ROLE_BUTTON_TEXT, QPalette::ButtonText},
        {PELMORA_ROLE_HIGHLIGHT, QPalette::Highlight},
        {PELMORA_ROLE_HIGHLIGHTED_TEXT, QPalette::HighlightedText},
        {PELMORA_ROLE_LINK, QPalette::Link},
        {PELMORA_ROLE_LINK_VISITED, QPalette::LinkVisited},
        {PELMORA_ROLE_TOOL_TIP_BASE, QPalette::ToolTipBase},
        {PELMORA_ROLE_TOOL_TIP_TEXT, QPalette::ToolTipText},
        {PELMORA_ROLE_PLACEHOLDER_TEXT, QPalette::PlaceholderText},
    };
    std::vector<PelmoraPaletteRole> handed;
    for (const auto& [role, qtRole] : roles)
        handed.push_back({role, 0xff102030u + 0x010101u * std::uint32_t(role)});
    handed.push_back({PELMORA_ROLE_COUNT, 0xffff0000u}); // no such role: left alone
    // A negative role is skipped too, and neither stray entry stops the valid roles from being set
    // or the call from returning 1.
    handed.push_back({-1, 0xffff0000u});
    const std::string sheet = "QLabel#标签 { color: #123456; }";

    // The sheet is passed as UTF-8 bytes with their length, and 1 means the sheet and roles were
    // put on.
    ASSERT_EQ(pelmora_skin_put_on(sheet.data(), sheet.size(), handed.data(), handed.size()), 1);
    EXPECT_EQ(qApp->styleSheet(), QString::fromUtf8("QLabel#标签 { color: #123456; }"));
    for (const auto& [role, qtRole] : roles)
        EXPECT_EQ(QApplication::palette().color(qtRole).rgba(), 0xff102030u + 0x010101u * std::uint32_t(role))
            << "role " << role;
    EXPECT_TRUE(linkShows(QColor::fromRgba(0xff102030u + 0x010101u * PELMORA_ROLE_LINK)));

    // Arguments it cannot trust change nothing.
    EXPECT_EQ(pelmora_skin_put_on(nullptr, 5, nullptr, 0), 0);
    EXPECT_EQ(pelmora_skin_put_on("x", 1, nullptr, 3), 0);
    EXPECT_EQ(qApp->styleSheet(), QString::fromUtf8("QLabel#标签 { color: #123456; }"));

    // Taking the skin off restores both the empty sheet and the palette from before.
    pelmora_skin_take_off();
    EXPECT_EQ(qApp->styleSheet(), QString());
    EXPECT_EQ(QApplication::palette(), plainPalette);
}

// The forms place every control by hand: a skin must keep each text inside the size it is given.
TEST_F(SkinsTest, TextsFitTheFormsSizesUnderEverySkin)
{
    // One text to try, the size the form gives its control, and whether that control is a check
    // box.
    struct Fit {
        const char* text;
        QSize size;
        bool checkBox;
    };
    const Fit fits[] = {
        {"控制柄样式", {72, 24}, false}, {"左右箭头样式", {83, 24}, false}, {"缩略图样式", {77, 24}, false},
        {"生成并复制代码", {180, 41}, false}, {"百度一下", {88, 32}, false},
        {"淘宝店铺", {70, 24}, true}, {"左右轮播", {72, 24}, true}, {"渐变", {46, 24}, true}, {"无轮播", {70, 24}, true},
    };
    // The primary button carries the object name that rules select it by, so those rules apply
    // when its text is measured.
    QPushButton* primary = place(new QPushButton(&window), 10, 70, 180, 41);
    primary->setObjectName(QString::fromUtf8("按钮_生成代码"));
    for (const Skin& skin : embeddedSkins) {
        library.applySkin(skin.bytes());
        for (const Fit& fit : fits) {
            SCOPED_TRACE(testing::Message() << skin.name << ": " << fit.text);
            // Check-box rows use checkBox, the 180 by 41 text uses primary, and the other
            // push-button texts share button.
            QAbstractButton* control = fit.checkBox ? static_cast<QAbstractButton*>(checkBox)
                : QString::fromUtf8(fit.text) == QString::fromUtf8("生成并复制代码") ? primary
                                                                               : static_cast<QAbstractButton*>(button);
            control->setText(QString::fromUtf8(fit.text));
            control->resize(fit.size);
            // sizeHint is what the skinned style asks for, and it must fit the width and height
            // the form gives.
            const QSize wanted = control->sizeHint();
            EXPECT_LE(wanted.width(), fit.size.width());
            EXPECT_LE(wanted.height(), fit.size.height());
            EXPECT_EQ(control->size(), fit.size) << "the skin changed a control's size";
        }
        // The line field must keep 22 by 19 under each skin. Events run first, so any style that
        // would resize it has already done so.
        const QSize interval(22, 19);
        field->resize(interval);
        QApplication::processEvents();
        EXPECT_EQ(field->size(), interval);
    }
}

} // namespace
