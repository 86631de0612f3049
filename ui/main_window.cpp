#include "ui/main_window.h"

#include "core/fixed_addresses.h"
#include "ui/mouse_events.h"
#include "ui/qt_text.h"
#include "ui/stored_pictures.h"

#include <QStandardPaths>

namespace {

template <typename Control>
Control* place(Control* control, const char* objectName, int x, int y, int width, int height)
{
    control->setObjectName(QString::fromUtf8(objectName));
    control->setGeometry(x, y, width, height);
    return control;
}

QLabel* label(QWidget* parent, const char* objectName, const char* text, int x, int y, int width, int height)
{
    auto* control = place(new QLabel(QString::fromUtf8(text), parent), objectName, x, y, width, height);
    control->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return control;
}

EditBox* editBox(QWidget* parent, const char* objectName, std::string_view text, int x, int y, int width, int height)
{
    auto* control = place(new EditBox(parent), objectName, x, y, width, height);
    control->setText(fromUtf8(text)); // the texts of the definition raise no change
    control->home(false);
    return control;
}

QCheckBox* checkBox(QWidget* parent, const char* objectName, const char* text, int x, int y, int width, int height)
{
    return place(new QCheckBox(QString::fromUtf8(text), parent), objectName, x, y, width, height);
}

QPushButton* button(QWidget* parent, const char* objectName, const char* text, int x, int y, int width, int height)
{
    return place(new QPushButton(QString::fromUtf8(text), parent), objectName, x, y, width, height);
}

QLabel* hyperlink(QWidget* parent, const char* objectName, const char* text, int x, int y, int width, int height)
{
    auto* control = label(parent, objectName, "", x, y, width, height);
    control->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(QString::fromUtf8(text)));
    control->setTextFormat(Qt::RichText);
    control->setCursor(Qt::PointingHandCursor);
    return control;
}

constexpr int imageLabelX[] = {16, 17, 16, 16, 16, 16};
constexpr int imageBoxX[] = {88, 89, 88, 88, 88, 88};
constexpr int linkLabelX[] = {371, 372, 371, 371, 371, 371};
constexpr int linkBoxX[] = {443, 444, 443, 443, 443, 443};
constexpr int addressRowY[] = {226, 260, 294, 328, 361, 393};
constexpr int addressLabelY[] = {229, 263, 297, 331, 364, 396};
constexpr const char* imageLabelNames[] = {"标签1", "标签4", "标签5", "标签6", "标签7", "标签8"};
constexpr int handleRadioX[] = {88, 155, 219, 288, 354, 421, 488, 556, 627};
constexpr int handlePictureX[] = {103, 169, 236, 303, 370, 437, 504, 571, 643};

} // namespace

MainWindow::MainWindow(Platform& platform, TickSource ticks) : platform_(platform), randomToken_(std::move(ticks))
{
    setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
    setWindowTitle(QString::fromUtf8("Pelmora网店装修软件（淘宝/天猫全屏轮播代码生成器2013）"));
    setFixedSize(705, 664);
    createControls();
    connectHandlers();
}

void MainWindow::createControls()
{
    图片框1 = place(new PictureBox(PictureBox::Fit::Stretch, this), "图片框1", 0, 0, 700, 182);
    图片框_左箭头 = place(new PictureBox(PictureBox::Fit::Stretch, 图片框1), "图片框_左箭头", 104, 58, 40, 40);
    图片框_右箭头 = place(new PictureBox(PictureBox::Fit::Stretch, 图片框1), "图片框_右箭头", 557, 58, 40, 40);
    const int thumbnailX[] = {227, 318, 406};
    for (int i = 0; i < 3; ++i) {
        const QByteArray name = "图片框_缩略图" + QByteArray::number(i + 1);
        图片框_缩略图[i] = place(new PictureBox(PictureBox::Fit::Stretch, 图片框1), name.constData(), thumbnailX[i], 152, 75, 26);
    }
    图片框_控制柄预览 = place(new PictureBox(PictureBox::Fit::Stretch, 图片框1), "图片框_控制柄预览", 339, 169, 20, 10);
    图片框_控制柄预览->setPicture(handlePicture(1));
    // The usage counter's timer rests until the counter first sets its period.
    时钟1 = new QTimer(图片框1);
    时钟1->setObjectName(QString::fromUtf8("时钟1"));
    时钟1->setInterval(0);

    图片框11 = place(new PictureBox(PictureBox::Fit::OwnSize, this), "图片框11", 570, 186, 116, 35);
    图片框11->setPicture(moreToolsPicture());
    图片框11->setCursor(Qt::PointingHandCursor);

    选择框1_淘宝店铺 = checkBox(this, "选择框1_淘宝店铺", "淘宝店铺", 15, 191, 70, 24);
    选择框1_淘宝店铺->setChecked(true);
    选择框1_天猫店铺 = checkBox(this, "选择框1_天猫店铺", "天猫店铺", 96, 191, 70, 24);
    标签16 = label(this, "标签16", "海报宽度：", 184, 195, 72, 16);
    编辑框_海报宽度 = editBox(this, "编辑框_海报宽度", "1920", 246, 194, 42, 19);
    标签17 = label(this, "标签17", "海报高度：", 305, 195, 63, 16);
    编辑框_高度 = editBox(this, "编辑框_高度", "500", 365, 194, 49, 19);
    超级链接框1 = hyperlink(this, "超级链接框1", "使用教程", 435, 191, 67, 24);
    超级链接框2 = hyperlink(this, "超级链接框2", "海报定制", 499, 191, 67, 24);

    for (int n = 0; n < slideCapacity; ++n) {
        const QByteArray number = QByteArray::number(n + 1);
        const bool sample = n < 3;
        图片地址标签[n] = label(this, imageLabelNames[n], ("图片" + number + "地址：").constData(), imageLabelX[n],
                               addressLabelY[n], 64, 16);
        编辑框1_图片[n] = editBox(this, ("编辑框1_图片" + number).constData(),
                                  sample ? samplePosterAddresses[n] : std::string_view{}, imageBoxX[n], addressRowY[n], 248, 24);
        链接地址标签[n] = label(this, ("标签" + QByteArray::number(n + 9)).constData(), ("链接" + number + "地址：").constData(),
                               linkLabelX[n], addressLabelY[n], 64, 16);
        编辑框1_链接[n] = editBox(this, ("编辑框1_链接" + number).constData(),
                                  sample ? sampleShopAddress : std::string_view{}, linkBoxX[n], addressRowY[n], 245, 24);
    }

    标签2 = label(this, "标签2", "轮播样式：", 15, 436, 64, 16);
    按钮_控制柄样式 = button(this, "按钮_控制柄样式", "控制柄样式", 87, 432, 72, 24);
    按钮_左右箭头样式 = button(this, "按钮_左右箭头样式", "左右箭头样式", 169, 432, 83, 24);
    按钮_缩略图样式 = button(this, "按钮_缩略图样式", "缩略图样式", 261, 432, 77, 24);
    标签3 = label(this, "标签3", "如果你在使用过程中遇到了问题，欢迎与我们联系！", 371, 437, 285, 16);
    标签15 = label(this, "标签15", "", 15, 468, 672, 2);
    标签15->setFrameStyle(QFrame::HLine | QFrame::Sunken);

    标签_控制柄样式 = label(this, "标签_控制柄样式", "控制柄样式：", 16, 489, 64, 16);
    控制柄组 = new QButtonGroup(this);
    控制柄组->setExclusive(true);
    for (int k = 0; k < handleLookCount; ++k) {
        const QByteArray number = QByteArray::number(k + 1);
        单选框_控制柄[k] = place(new QRadioButton(this), ("单选框_控制柄" + number).constData(), handleRadioX[k], 491, 16, 16);
        控制柄组->addButton(单选框_控制柄[k], k + 1);
        控制柄图片[k] = place(new PictureBox(PictureBox::Fit::OwnSize, this), ("图片框" + QByteArray::number(k + 2)).constData(),
                              handlePictureX[k], 487, 40, 20);
        控制柄图片[k]->setPicture(handlePicture(k + 1));
    }
    单选框_控制柄[0]->setChecked(true);

    标签_左箭头 = label(this, "标签_左箭头", "左箭头地址：", 15, 483, 73, 24);
    编辑框_左箭头 = editBox(this, "编辑框_左箭头", sampleLeftArrowAddress, 88, 483, 248, 24);
    标签_右箭头 = label(this, "标签_右箭头", "右箭头地址：", 368, 483, 73, 24);
    编辑框_右箭头 = editBox(this, "编辑框_右箭头", sampleRightArrowAddress, 441, 483, 248, 24);
    标签_缩略图样式 = label(this, "标签_缩略图样式",
                           "亲，缩略图样式只需填写海报地址软件将会自动生成略图代码，简单方便！祝您使用愉快！", 16, 478, 671, 28);

    标签20 = label(this, "标签20", "间隔时间：", 16, 528, 57, 16);
    编辑框_间隔 = editBox(this, "编辑框_间隔", "3", 78, 527, 22, 19);
    标签21 = label(this, "标签21", "秒", 104, 529, 22, 16);
    标签23 = label(this, "标签23", "保留", 130, 528, 29, 16);
    编辑框_模块间隙 = editBox(this, "编辑框_模块间隙", "0", 158, 527, 22, 19);
    标签22 = label(this, "标签22", "像素模块间隙", 183, 529, 80, 16);
    标签19 = label(this, "标签19", "轮播效果：", 280, 525, 56, 24);
    选择框1_左右轮播 = checkBox(this, "选择框1_左右轮播", "左右轮播", 344, 526, 72, 24);
    选择框1_左右轮播->setChecked(true);
    选择框1_上下轮播 = checkBox(this, "选择框1_上下轮播", "上下轮播", 422, 526, 72, 24);
    选择框1_渐变 = checkBox(this, "选择框1_渐变", "渐变", 502, 526, 46, 24);
    选择框1_抖动进出 = checkBox(this, "选择框1_抖动进出", "抖动进出", 556, 526, 70, 24);
    选择框1_无轮播 = checkBox(this, "选择框1_无轮播", "无轮播", 635, 526, 70, 24);

    分组框1 = place(new QGroupBox(QString::fromUtf8("温馨提示"), this), "分组框1", 16, 562, 360, 68);
    标签18 = label(分组框1, "标签18", "全屏轮播效果适用于旺铺专业版和天猫店铺，无需另购模板。生成后粘贴到自定义模块即可。",
                   9, 19, 343, 31);
    标签18->setWordWrap(true);
    按钮_清空数据 = button(this, "按钮_清空数据", "清空数据", 396, 567, 101, 33);
    按钮_恢复默认 = button(this, "按钮_恢复默认", "恢复默认", 396, 602, 101, 28);
    按钮_生成代码 = button(this, "按钮_生成代码", "生成并复制代码", 508, 567, 180, 41);
    标签24 = label(this, "标签24", "本软件总使用次数为：", 508, 609, 117, 24);
    标签_使用总次数 = label(this, "标签_使用总次数", "标签", 624, 613, 64, 17);
}

std::array<QCheckBox*, 5> MainWindow::effectBoxes() const
{
    return {选择框1_左右轮播, 选择框1_上下轮播, 选择框1_渐变, 选择框1_抖动进出, 选择框1_无轮播};
}

void MainWindow::connectHandlers()
{
    connect(按钮_生成代码, &QPushButton::clicked, this, [this] { generateCarousel(); });
    connect(按钮_控制柄样式, &QPushButton::clicked, this, [this] { selectHandleStyle(); });
    connect(按钮_左右箭头样式, &QPushButton::clicked, this, [this] { selectArrowStyle(); });
    connect(按钮_缩略图样式, &QPushButton::clicked, this, [this] { selectThumbnailStyle(); });
    connect(按钮_恢复默认, &QPushButton::clicked, this, [this] { resetToDefaults(); });
    connect(按钮_清空数据, &QPushButton::clicked, this, [this] { clearInputs(); });

    // An effect box runs its selection on the click and on the release of the left button
    // (the fade box on its click only); both runs end in the same state.
    for (QCheckBox* box : effectBoxes()) {
        connect(box, &QCheckBox::clicked, this, [this, box] { selectEffect(box); });
        if (box != 选择框1_渐变)
            onLeftButtonReleased(box, [this, box] { selectEffect(box); });
    }
    for (QCheckBox* box : {选择框1_淘宝店铺, 选择框1_天猫店铺}) {
        connect(box, &QCheckBox::clicked, this, [this, box] { selectShopKind(box); });
        onLeftButtonReleased(box, [this, box] { selectShopKind(box); });
        onDoubleClicked(box, [this, box] { selectShopKind(box); });
    }
    for (QRadioButton* radio : 单选框_控制柄) {
        connect(radio, &QRadioButton::clicked, this, [this, radio] { showHandlePreview(radio); });
        onLeftButtonReleased(radio, [this, radio] { showHandlePreview(radio); });
    }

    connect(编辑框1_图片[0], &EditBox::changed, this, [this] { firstImageChanged(); });
    for (int slide : {1, 2})
        connect(编辑框1_图片[slide], &EditBox::changed, this, [this, slide] { thumbnailImageChanged(slide); });
    for (int slide : {3, 4, 5})
        connect(编辑框1_图片[slide], &EditBox::changed, this, [this, slide] { checkImageAddress(编辑框1_图片[slide]); });
    for (EditBox* field : 编辑框1_链接)
        connect(field, &EditBox::changed, this, [this, field] { checkLinkAddress(field); });
    connect(编辑框_左箭头, &EditBox::changed, this,
            [this] { arrowImageChanged(编辑框_左箭头, 图片框_左箭头, QStringLiteral("zuo.gif")); });
    connect(编辑框_右箭头, &EditBox::changed, this,
            [this] { arrowImageChanged(编辑框_右箭头, 图片框_右箭头, QStringLiteral("you.gif")); });

    // A click into an address field selects the whole address.
    QList<EditBox*> addressFields(编辑框1_图片.begin(), 编辑框1_图片.end());
    addressFields.append(QList<EditBox*>(编辑框1_链接.begin(), 编辑框1_链接.end()));
    for (EditBox* field : addressFields + QList<EditBox*>{编辑框_左箭头, 编辑框_右箭头})
        connect(field, &EditBox::leftButtonReleased, field, &QLineEdit::selectAll);
    // A space typed into an address or the height is taken out again.
    spaceRemovingFields_ = addressFields + QList<EditBox*>{编辑框_高度};
    for (EditBox* field : spaceRemovingFields_)
        field->installEventFilter(this);

    for (PictureBox* thumbnail : 图片框_缩略图)
        connect(thumbnail, &PictureBox::mouseMoved, this, [this, thumbnail] { 图片框1->setPicture(thumbnail->picture()); });
    onLeftButtonReleased(图片框1, [this] { openFirstLink(); });
}

QByteArray MainWindow::downloadGbk(const GbkText& address) { return platform_.download(fromGbk(address)); }
