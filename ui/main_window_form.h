#pragma once

#include "core/carousel_request.h"
#include "ui/edit_box.h"
#include "ui/picture_box.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <array>

struct WindowAddresses;

// The controls of the main window: object names, places, sizes, start-up texts and tab order.
// It holds no behaviour; the window's parts connect to the controls they use.
class MainWindowForm final {
public:
    // Creates the controls as children of the window and gives the window its title and size.
    MainWindowForm(QWidget* window, const WindowAddresses& addresses);

    // Top to bottom. Controls whose names are numbers keep them; the comment says what each is.
    PictureBox* 图片框1; // the preview area across the top: the tool banner or poster 1
    PictureBox* 图片框_左箭头;
    PictureBox* 图片框_右箭头;
    std::array<PictureBox*, 3> 图片框_缩略图;
    PictureBox* 图片框_控制柄预览;
    QTimer* 时钟1; // refreshes the usage count
    PictureBox* 图片框11; // the tools picture beside the links, opens the tools page
    QCheckBox* 选择框1_淘宝店铺;
    QCheckBox* 选择框1_天猫店铺;
    QLabel* 标签16; // "海报宽度："
    EditBox* 编辑框_海报宽度;
    QLabel* 标签17; // "海报高度："
    EditBox* 编辑框_高度;
    QLabel* 超级链接框1; // link "使用教程"
    QLabel* 超级链接框2; // link "海报定制"
    std::array<QLabel*, slideCapacity> 图片地址标签; // 标签1, 标签4 … 标签8: "图片1地址：" …
    std::array<EditBox*, slideCapacity> 编辑框1_图片;
    std::array<QLabel*, slideCapacity> 链接地址标签; // 标签9 … 标签14: "链接1地址：" …
    std::array<EditBox*, slideCapacity> 编辑框1_链接;
    QLabel* 标签2; // "轮播样式："
    QPushButton* 按钮_控制柄样式;
    QPushButton* 按钮_左右箭头样式;
    QPushButton* 按钮_缩略图样式;
    QLabel* 标签3; // the invitation to get in touch, right of the style buttons
    QLabel* 标签15; // the horizontal rule above the style band
    QLabel* 标签_控制柄样式;
    std::array<QRadioButton*, handleLookCount> 单选框_控制柄;
    QButtonGroup* 控制柄组;
    std::array<PictureBox*, handleLookCount> 控制柄图片; // 图片框2 … 图片框10: each handle look beside its button
    QLabel* 标签_左箭头;
    EditBox* 编辑框_左箭头;
    QLabel* 标签_右箭头;
    EditBox* 编辑框_右箭头;
    QLabel* 标签_缩略图样式;
    QLabel* 标签20; // "间隔时间："
    EditBox* 编辑框_间隔;
    QLabel* 标签21; // "秒"
    QLabel* 标签23; // "保留"
    EditBox* 编辑框_模块间隙;
    QLabel* 标签22; // "像素模块间隙"
    QLabel* 标签19; // "轮播效果："
    QCheckBox* 选择框1_左右轮播;
    QCheckBox* 选择框1_上下轮播;
    QCheckBox* 选择框1_渐变;
    QCheckBox* 选择框1_抖动进出;
    QCheckBox* 选择框1_无轮播;
    QGroupBox* 分组框1; // "温馨提示", the frame of the hint
    QLabel* 标签18; // the hint inside 分组框1
    QPushButton* 按钮_清空数据;
    QPushButton* 按钮_恢复默认;
    QPushButton* 按钮_生成代码;
    QLabel* 标签24; // "本软件总使用次数为："
    QLabel* 标签_使用总次数; // the usage count from the announcement page

    // The five effect boxes in the order the Generate command tests them.
    std::array<QCheckBox*, 5> effectBoxes() const;
};
