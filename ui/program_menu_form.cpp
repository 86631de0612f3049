#include "ui/program_menu_form.h"

namespace {

// An item; its object name is its text without the "…" of an item that opens a window.
QAction* item(QMenu* menu, const char* text, QKeySequence shortcut = {})
{
    QAction* action = menu->addAction(QString::fromUtf8(text));
    action->setObjectName(QString::fromUtf8(text).remove(QChar(0x2026)));
    action->setShortcut(shortcut);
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
    设置 = item(程序, "设置…");
    关于 = item(程序, "关于");
    预览轮播效果 = item(程序, "预览轮播效果", Qt::Key_F5);
    导出代码 = item(程序, "导出代码…");
    打开方案 = item(程序, "打开方案…", QKeySequence::Open);
    保存方案 = item(程序, "保存方案…", QKeySequence::Save);
    最近的方案 = 程序->addMenu(QString::fromUtf8("最近的方案"));
    最近的方案->setObjectName(QString::fromUtf8("最近的方案"));
}
