/*
 * Lays out every control of the main window at fixed positions on a fixed-size window, giving each
 * an object name, its start text or picture, and then a tab order. Small local helpers create a
 * control of each kind, name it and place it. The address rows take their coordinates from per-row
 * tables indexed by slide. The first three rows start with the sample posters and sample shop from
 * the WindowAddresses, and the later rows start empty. The control pointers are plain fields that
 * the window's parts read and write.
 */
#include "ui/main_window_form.h"

#include "ui/form_controls.h"
#include "ui/stored_pictures.h"
#include "ui/window_addresses.h"

namespace {

template <typename Control>
Control* place(Control* control, const QString& objectName, int x, int y, int width, int height)
{
    // The temporary UTF-8 byte array lives until the end of this full expression, so constData()
    // stays valid for the whole call.
    return ::place(control, objectName.toUtf8().constData(), x, y, width, height);
}

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

QLabel* label(QWidget* parent, const QString& objectName, const QString& text, int x, int y, int width, int height)
{
    return ::caption(parent, objectName.toUtf8().constData(), text, x, y, width, height);
}

EditBox* editBox(QWidget* parent, const QString& objectName, const QString& text, int x, int y, int width, int height)
{
    auto* control = place(new EditBox(parent), objectName, x, y, width, height);
    control->setText(text); // a start-up text raises no change
    control->home(false);
    return control;
}

QCheckBox* checkBox(QWidget* parent, const char* objectName, const char* text, int x, int y, int width, int height)
{
    return place(new QCheckBox(u(text), parent), u(objectName), x, y, width, height);
}

QPushButton* button(QWidget* parent, const char* objectName, const char* text, int x, int y, int width, int height)
{
    return place(new QPushButton(u(text), parent), u(objectName), x, y, width, height);
}

QLabel* hyperlink(QWidget* parent, const char* objectName, const char* text, int x, int y, int width, int height)
{
    auto* control = label(parent, u(objectName), QString(), x, y, width, height);
    // The anchor's target is only "#"; with RichText set, the label shows the text as a link, and
    // the pointing-hand cursor marks it clickable.
    control->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(u(text)));
    control->setTextFormat(Qt::RichText);
    control->setCursor(Qt::PointingHandCursor);
    return control;
}

PictureBox* pictureBox(QWidget* parent, PictureBox::Fit fit, const QString& objectName, int x, int y, int width, int height)
{
    return place(new PictureBox(fit, parent), objectName, x, y, width, height);
}

// The tables are indexed by slide row, and the row loop reads them up to slideCapacity - 1. In the
// second row (n = 1) the controls sit one pixel to the right, for example the label at x 17 and
// the field at x 89. Each label's y is three pixels below its field's y, for example 226 → 229.
constexpr int imageLabelX[] = {16, 17, 16, 16, 16, 16};
constexpr int imageBoxX[] = {88, 89, 88, 88, 88, 88};
constexpr int linkLabelX[] = {371, 372, 371, 371, 371, 371};
constexpr int linkBoxX[] = {443, 444, 443, 443, 443, 443};
constexpr int addressRowY[] = {226, 260, 294, 328, 361, 393};
constexpr int addressLabelY[] = {229, 263, 297, 331, 364, 396};
constexpr const char* imageLabelNames[] = {"标签1", "标签4", "标签5", "标签6", "标签7", "标签8"};
constexpr int thumbnailX[] = {227, 318, 406};
// These nine positions are indexed by handle look k, for each of the loop's handleLookCount looks.
constexpr int handleRadioX[] = {88, 155, 219, 288, 354, 421, 488, 556, 627};
constexpr int handlePictureX[] = {103, 169, 236, 303, 370, 437, 504, 571, 643};

} // namespace

MainWindowForm::MainWindowForm(QWidget* window, const WindowAddresses& addresses)
{
    window->setWindowTitle(u("Pelmora网店装修软件（淘宝/天猫全屏轮播代码生成器2013）"));
    // A fixed 705×664 size keeps every absolute position below valid.
    window->setFixedSize(705, 664);
    using Fit = PictureBox::Fit;

    图片框1 = pictureBox(window, Fit::Stretch, u("图片框1"), 0, 0, 700, 182);
    // The arrows, thumbnails, handle preview and timer are children of 图片框1, so their coordinates
    // are relative to the banner.
    图片框_左箭头 = pictureBox(图片框1, Fit::Stretch, u("图片框_左箭头"), 104, 58, 40, 40);
    图片框_右箭头 = pictureBox(图片框1, Fit::Stretch, u("图片框_右箭头"), 557, 58, 40, 40);
    for (int i = 0; i < 3; ++i) {
        图片框_缩略图[i] = pictureBox(图片框1, Fit::Stretch, u("图片框_缩略图%1").arg(i + 1), thumbnailX[i], 152, 75, 26);
        // A thumbnail hands its picture on to the preview area when the mouse moves over it.
        图片框_缩略图[i]->setFetchSize(图片框1->size());
    }
    图片框_控制柄预览 = pictureBox(图片框1, Fit::Stretch, u("图片框_控制柄预览"), 339, 169, 20, 10);
    // The preview starts with handle look 1, which matches the radio button checked at the end of
    // the handle loop.
    图片框_控制柄预览->setPicture(handlePicture(1));
    // The usage counter's timer rests until the counter first sets its period.
    时钟1 = new QTimer(图片框1);
    时钟1->setObjectName(u("时钟1"));
    // An interval of 0 is only a starting value; the timer is not started here.
    时钟1->setInterval(0);

    图片框11 = pictureBox(window, Fit::OwnSize, u("图片框11"), 570, 186, 116, 35);
    图片框11->setPicture(moreToolsPicture());
    图片框11->setCursor(Qt::PointingHandCursor);

    选择框1_淘宝店铺 = checkBox(window, "选择框1_淘宝店铺", "淘宝店铺", 15, 191, 70, 24);
    选择框1_淘宝店铺->setChecked(true);
    选择框1_天猫店铺 = checkBox(window, "选择框1_天猫店铺", "天猫店铺", 96, 191, 70, 24);
    标签16 = label(window, u("标签16"), u("海报宽度："), 184, 195, 72, 16);
    编辑框_海报宽度 = editBox(window, u("编辑框_海报宽度"), QStringLiteral("1920"), 246, 194, 42, 19);
    标签17 = label(window, u("标签17"), u("海报高度："), 305, 195, 63, 16);
    编辑框_高度 = editBox(window, u("编辑框_高度"), QStringLiteral("500"), 365, 194, 49, 19);
    超级链接框1 = hyperlink(window, "超级链接框1", "使用教程", 435, 191, 67, 24);
    超级链接框2 = hyperlink(window, "超级链接框2", "海报定制", 499, 191, 67, 24);

    for (int n = 0; n < slideCapacity; ++n) {
        // Only rows 0 to 2 read samplePosters[n], so the sample list needs at least three entries.
        const bool sample = n < 3;
        图片地址标签[n] = label(window, u(imageLabelNames[n]), u("图片%1地址：").arg(n + 1), imageLabelX[n],
                               addressLabelY[n], 64, 16);
        编辑框1_图片[n] = editBox(window, u("编辑框1_图片%1").arg(n + 1), sample ? addresses.samplePosters[n] : QString(),
                                  imageBoxX[n], addressRowY[n], 248, 24);
        // The link labels are numbered on from 标签9: row 0 gives 标签9 and row 5 gives 标签14.
        链接地址标签[n] = label(window, u("标签%1").arg(n + 9), u("链接%1地址：").arg(n + 1), linkLabelX[n],
                               addressLabelY[n], 64, 16);
        编辑框1_链接[n] = editBox(window, u("编辑框1_链接%1").arg(n + 1), sample ? addresses.sampleShop : QString(),
                                  linkBoxX[n], addressRowY[n], 245, 24);
    }

    标签2 = label(window, u("标签2"), u("轮播样式："), 15, 436, 64, 16);
    按钮_控制柄样式 = button(window, "按钮_控制柄样式", "控制柄样式", 87, 432, 72, 24);
    按钮_左右箭头样式 = button(window, "按钮_左右箭头样式", "左右箭头样式", 169, 432, 83, 24);
    按钮_缩略图样式 = button(window, "按钮_缩略图样式", "缩略图样式", 261, 432, 77, 24);
    标签3 = label(window, u("标签3"), u("如果你在使用过程中遇到了问题，欢迎与我们联系！"), 371, 437, 285, 16);
    // The 2-pixel-high sunken frame draws a separator line above the style controls.
    标签15 = label(window, u("标签15"), QString(), 15, 468, 672, 2);
    标签15->setFrameStyle(QFrame::HLine | QFrame::Sunken);

    标签_控制柄样式 = label(window, u("标签_控制柄样式"), u("控制柄样式："), 16, 489, 64, 16);
    控制柄组 = new QButtonGroup(window);
    控制柄组->setExclusive(true);
    for (int k = 0; k < handleLookCount; ++k) {
        单选框_控制柄[k] = place(new QRadioButton(window), u("单选框_控制柄%1").arg(k + 1), handleRadioX[k], 491, 16, 16);
        // The group ids run from 1 to handleLookCount, the same numbers passed to handlePicture.
        控制柄组->addButton(单选框_控制柄[k], k + 1);
        // The picture boxes are named from 图片框2 onward (k = 0 gives 图片框2), because 图片框1 is the
        // banner.
        控制柄图片[k] = pictureBox(window, Fit::OwnSize, u("图片框%1").arg(k + 2), handlePictureX[k], 487, 40, 20);
        控制柄图片[k]->setPicture(handlePicture(k + 1));
    }
    单选框_控制柄[0]->setChecked(true);

    // The arrow labels and fields and the thumbnail caption occupy the same rows as the handle
    // choice (y 478 to 507). The main window's start-up list hides the arrow and thumbnail
    // controls at first.
    标签_左箭头 = label(window, u("标签_左箭头"), u("左箭头地址："), 15, 483, 73, 24);
    编辑框_左箭头 = editBox(window, u("编辑框_左箭头"), addresses.sampleLeftArrow, 88, 483, 248, 24);
    标签_右箭头 = label(window, u("标签_右箭头"), u("右箭头地址："), 368, 483, 73, 24);
    编辑框_右箭头 = editBox(window, u("编辑框_右箭头"), addresses.sampleRightArrow, 441, 483, 248, 24);
    标签_缩略图样式 = label(window, u("标签_缩略图样式"),
                           u("亲，缩略图样式只需填写海报地址软件将会自动生成略图代码，简单方便！祝您使用愉快！"), 16, 478, 671, 28);

    标签20 = label(window, u("标签20"), u("间隔时间："), 16, 528, 57, 16);
    编辑框_间隔 = editBox(window, u("编辑框_间隔"), QStringLiteral("3"), 78, 527, 22, 19);
    标签21 = label(window, u("标签21"), u("秒"), 104, 529, 22, 16);
    标签23 = label(window, u("标签23"), u("保留"), 130, 528, 29, 16);
    编辑框_模块间隙 = editBox(window, u("编辑框_模块间隙"), QStringLiteral("0"), 158, 527, 22, 19);
    标签22 = label(window, u("标签22"), u("像素模块间隙"), 183, 529, 80, 16);
    标签19 = label(window, u("标签19"), u("轮播效果："), 280, 525, 56, 24);
    选择框1_左右轮播 = checkBox(window, "选择框1_左右轮播", "左右轮播", 344, 526, 72, 24);
    选择框1_左右轮播->setChecked(true);
    选择框1_上下轮播 = checkBox(window, "选择框1_上下轮播", "上下轮播", 422, 526, 72, 24);
    选择框1_渐变 = checkBox(window, "选择框1_渐变", "渐变", 502, 526, 46, 24);
    选择框1_抖动进出 = checkBox(window, "选择框1_抖动进出", "抖动进出", 556, 526, 70, 24);
    选择框1_无轮播 = checkBox(window, "选择框1_无轮播", "无轮播", 635, 526, 70, 24);

    分组框1 = place(new QGroupBox(u("温馨提示"), window), u("分组框1"), 16, 562, 360, 68);
    // 标签18's coordinates are relative to the group box it sits in.
    标签18 = label(分组框1, u("标签18"), u("全屏轮播效果适用于旺铺专业版和天猫店铺，无需另购模板。生成后粘贴到自定义模块即可。"),
                   9, 19, 343, 31);
    标签18->setWordWrap(true);
    按钮_清空数据 = button(window, "按钮_清空数据", "清空数据", 396, 567, 101, 33);
    按钮_恢复默认 = button(window, "按钮_恢复默认", "恢复默认", 396, 602, 101, 28);
    按钮_生成代码 = button(window, "按钮_生成代码", "生成并复制代码", 508, 567, 180, 41);
    标签24 = label(window, u("标签24"), u("本软件总使用次数为："), 508, 609, 117, 24);
    标签_使用总次数 = label(window, u("标签_使用总次数"), u("标签"), 624, 613, 64, 17);

    // Tab goes through the inputs as they are read: the shop and size, each image with its
    // link, the style and its inputs, interval and gap, the effect, then the commands.
    QList<QWidget*> order{选择框1_淘宝店铺, 选择框1_天猫店铺, 编辑框_海报宽度, 编辑框_高度};
    for (int n = 0; n < slideCapacity; ++n)
        order << 编辑框1_图片[n] << 编辑框1_链接[n];
    order << 按钮_控制柄样式 << 按钮_左右箭头样式 << 按钮_缩略图样式;
    for (QRadioButton* radio : 单选框_控制柄)
        order << radio;
    order << 编辑框_左箭头 << 编辑框_右箭头 << 编辑框_间隔 << 编辑框_模块间隙;
    for (QCheckBox* box : effectBoxes())
        order << box;
    order << 按钮_清空数据 << 按钮_恢复默认 << 按钮_生成代码;
    // Linking each control to the next builds one chain in the order listed.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// The five effect boxes come back in the order they are laid out left to right, which is also
// their tab order.
std::array<QCheckBox*, 5> MainWindowForm::effectBoxes() const
{
    return {选择框1_左右轮播, 选择框1_上下轮播, 选择框1_渐变, 选择框1_抖动进出, 选择框1_无轮播};
}
