#include "ui/program_menu_form.h"

namespace {

QAction* item(QMenu* menu, const char* text)
{
    QAction* action = menu->addAction(QString::fromUtf8(text));
    action->setObjectName(QString::fromUtf8(text));
    return action;
}

} // namespace

ProgramMenuForm::ProgramMenuForm(QWidget* window)
{
    程序 = new QMenu(QString::fromUtf8("程序"), window);
    程序->setObjectName(QString::fromUtf8("程序"));
    打开固定背景代码生成器 = item(程序, "打开固定背景代码生成器");
    恢复默认 = item(程序, "恢复默认");
    换肤 = 程序->addMenu(QString::fromUtf8("换肤"));
    换肤->setObjectName(QString::fromUtf8("换肤"));
    默认皮肤 = item(换肤, "默认皮肤");
    windows经典 = item(换肤, "windows经典");
    简约蓝 = item(换肤, "简约蓝");
    中国风 = item(换肤, "中国风");
    更多装修工具 = item(程序, "更多装修工具");
    使用帮助 = item(程序, "使用帮助");
    检测更新 = item(程序, "检测更新");
    关于 = item(程序, "关于");
    预览轮播效果 = item(程序, "预览轮播效果");
}
