// The skin engine loaded from memory as the program loads it, with this test program in the
// program's place: it exports the two functions the engine hands its results to, and records
// what they are given.
#include "look/module_loader.h"
#include "look/skin_host_api.h"
#include "look/skin_sheet.h"
#include "tests/look/look_test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What one call of pelmora_skin_put_on was given, copied so that it outlives the engine's own
// buffers.
struct Received {
    std::string sheet;
    std::vector<PelmoraPaletteRole> roles;
};

// The callbacks record into these globals and the tests read them. SetUp resets all three before
// each test.
std::vector<Received> received;
int takenOff = 0;
// The value pelmora_skin_put_on returns to the engine. A test sets it to 0 to make the program
// turn a skin down.
int programAnswer = 1;

} // namespace

extern "C" PELMORA_SKIN_HOST_EXPORT int pelmora_skin_put_on(const char* sheet, size_t length,
                                                            const PelmoraPaletteRole* roles, size_t count)
{
    // The sheet is copied by its length, so it needs no terminator; count roles are copied from
    // roles.
    received.push_back({std::string(sheet, length), std::vector<PelmoraPaletteRole>(roles, roles + count)});
    return programAnswer;
}

extern "C" PELMORA_SKIN_HOST_EXPORT void pelmora_skin_take_off(void) { ++takenOff; }

// Found by argument-dependent lookup: the role's type is in the global namespace.
bool operator==(const PelmoraPaletteRole& a, const PelmoraPaletteRole& b) { return a.role == b.role && a.argb == b.argb; }

namespace {

using AttachRes = int (*)(const unsigned char*, int, const char*, int, int, int);
using AdjustHsv = int (*)(int, int, int);
using Detach = int (*)();

std::span<const unsigned char> bytes(const std::string& text)
{
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

class SkinEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        received.clear();
        takenOff = 0;
        programAnswer = 1;
        // Each test loads a fresh copy of the engine from its bytes. A failed ASSERT here ends the
        // test before any null function pointer can be called.
        module = loadModuleFromMemory(bytes(image));
        ASSERT_TRUE(module.has_value());
        attach = reinterpret_cast<AttachRes>(findExport(*module, "SkinH_AttachRes"));
        adjust = reinterpret_cast<AdjustHsv>(findExport(*module, "SkinH_AdjustHSV"));
        detach = reinterpret_cast<Detach>(findExport(*module, "SkinH_Detach"));
        ASSERT_NE(attach, nullptr);
        ASSERT_NE(adjust, nullptr);
        ASSERT_NE(detach, nullptr);
    }

    void TearDown() override
    {
        // module is empty when loading failed, and then there is nothing to free.
        if (module)
            freeModule(*module);
    }

    int attachFile(const std::string& file)
    {
        // Passes only the file's bytes and their length, with null and zeros for the other
        // arguments. The tests expect 1 when the skin goes on and 0 when it is refused.
        return attach(reinterpret_cast<const unsigned char*>(file.data()), static_cast<int>(file.size()), nullptr, 0, 0, 0);
    }

    // The last sheet handed over came with the roles its own SkinPalette rule names.
    void expectLastHandedOver(const std::string& sheet)
    {
        ASSERT_FALSE(received.empty());
        EXPECT_TRUE(received.back().sheet == sheet) << "the engine handed over another sheet";
        EXPECT_EQ(received.back().roles, skinPaletteRoles(sheet));
    }

    // The engine's bytes stay in the fixture for the whole test: EachLoadHasItsOwnSkin loads them
    // a second time, and one case feeds them back as a file that is no skin.
    const std::string image = lookTestFile("engine");
    std::optional<MemoryModule> module;
    AttachRes attach = nullptr;
    AdjustHsv adjust = nullptr;
    Detach detach = nullptr;
};

TEST_F(SkinEngine, HandsOverEachShippedSkinsSheetAndPalette)
{
    for (const char* name : {"skins/default.qss", "skins/simple-blue.qss", "skins/chinese-style.qss"}) {
        SCOPED_TRACE(name);
        const std::string file = lookTestFile(name);
        // A file that skinSheet cannot read gives a placeholder, which no sheet the engine hands
        // over would match.
        const std::string sheet = skinSheet(file).value_or("(no skin file)");
        const std::size_t before = received.size();
        EXPECT_EQ(attachFile(file), 1);
        EXPECT_EQ(received.size(), before + 1);
        expectLastHandedOver(sheet);
        // Every skin sets the link colours: the labels' links would keep the plain ones.
        int links = 0;
        for (const PelmoraPaletteRole& role : received.back().roles)
            links += role.role == PELMORA_ROLE_LINK || role.role == PELMORA_ROLE_LINK_VISITED;
        EXPECT_EQ(links, 2);
    }
}

TEST_F(SkinEngine, ShiftsTheColoursOfTheSkinThatIsOn)
{
    const std::string sheet = *skinSheet(lookTestFile("skins/simple-blue.qss"));
    ASSERT_EQ(attachFile(lookTestFile("skins/simple-blue.qss")), 1);

    EXPECT_EQ(adjust(120, -30, 0), 1);
    expectLastHandedOver(shiftColours(sheet, 120, -30));
    EXPECT_NE(received.back().roles, skinPaletteRoles(sheet)) << "the palette turns with the sheet";
    EXPECT_EQ(adjust(-180, 100, 0), 1);
    expectLastHandedOver(shiftColours(sheet, -180, 100));
    EXPECT_EQ(adjust(0, 0, 0), 1);
    expectLastHandedOver(sheet);

    // Shifts outside their ranges are refused and hand nothing over.
    const std::size_t before = received.size();
    // Hue is taken in -180..180 and saturation in -100..100; one past either end of each is
    // refused.
    for (const auto& [hue, saturation] : {std::pair{181, 0}, {-181, 0}, {0, 101}, {0, -101}})
        EXPECT_EQ(adjust(hue, saturation, 0), 0) << hue << ", " << saturation;
    EXPECT_EQ(received.size(), before);
}

TEST_F(SkinEngine, RefusesWhatIsNoSkinAndKeepsTheSkinOn)
{
    EXPECT_EQ(adjust(10, 0, 0), 0) << "no skin is on yet";
    EXPECT_EQ(detach(), 0);
    EXPECT_EQ(takenOff, 0);

    const std::string skin = lookTestFile("skins/chinese-style.qss");
    ASSERT_EQ(attachFile(skin), 1);
    const std::size_t before = received.size();
    // The cases: empty input, a style sheet with no header, an unknown version 9, a sheet that
    // ends in an incomplete UTF-8 sequence, and the engine's own image.
    for (const std::string& notASkin : {std::string(), std::string("QPushButton { color: #ff0000; }"),
                                        std::string("PELMORA-SKIN 9\nQLabel {}"), std::string("PELMORA-SKIN 1\nQLabel {}\xe4"),
                                        image})
        EXPECT_EQ(attachFile(notASkin), 0);
    // A null pointer and a negative length are refused as well.
    EXPECT_EQ(attach(nullptr, 10, nullptr, 0, 0, 0), 0);
    EXPECT_EQ(attach(reinterpret_cast<const unsigned char*>(skin.data()), -1, nullptr, 0, 0, 0), 0);
    EXPECT_EQ(received.size(), before);

    // The skin that was on is still the one the shift turns.
    EXPECT_EQ(adjust(45, 0, 0), 1);
    expectLastHandedOver(shiftColours(*skinSheet(skin), 45, 0));
}

TEST_F(SkinEngine, TakesTheSkinOffOnce)
{
    ASSERT_EQ(attachFile(lookTestFile("skins/default.qss")), 1);
    EXPECT_EQ(detach(), 1);
    EXPECT_EQ(takenOff, 1);
    EXPECT_EQ(detach(), 0);
    EXPECT_EQ(adjust(30, 0, 0), 0) << "nothing is on to shift";
    EXPECT_EQ(takenOff, 1);
}

TEST_F(SkinEngine, AProgramThatCannotTakeTheSkinLeavesNoSkinOn)
{
    programAnswer = 0;
    EXPECT_EQ(attachFile(lookTestFile("skins/default.qss")), 0);
    // The engine still hands the sheet over once. The program's 0 then leaves no skin on, so
    // shifting and detaching refuse and take-off is never called.
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(adjust(30, 0, 0), 0);
    EXPECT_EQ(detach(), 0);
    EXPECT_EQ(takenOff, 0);
}

TEST_F(SkinEngine, EachLoadHasItsOwnSkin)
{
    ASSERT_EQ(attachFile(lookTestFile("skins/default.qss")), 1);
    std::optional<MemoryModule> second = loadModuleFromMemory(bytes(image));
    ASSERT_TRUE(second.has_value());
    const auto secondAdjust = reinterpret_cast<AdjustHsv>(findExport(*second, "SkinH_AdjustHSV"));
    ASSERT_NE(secondAdjust, nullptr);
    // A second load from the same bytes has its code at another address and its own state. It has
    // no skin on while the first load still shifts its skin.
    EXPECT_NE(reinterpret_cast<void*>(secondAdjust), reinterpret_cast<void*>(adjust));
    EXPECT_EQ(secondAdjust(30, 0, 0), 0) << "the second load has no skin on";
    freeModule(*second);
    EXPECT_EQ(adjust(30, 0, 0), 1);
}

} // namespace
