/*
 * Builds the context menu 程序, owned by the window, adding items and submenus in the order shown,
 * with separators between the groups. Each item's object name is its text without the ellipsis, so
 * an item that opens a window can be found by the same name as the others.
 */
#include "ui/program_menu_form.h"

namespace {

// An item; its object name is its text without the "…" of an item that opens a window.
QAction* item(QMenu* menu, const char* text, const QList<QKeySequence>& shortcuts = {})
{
    QAction* action = menu->addAction(QString::fromUtf8(text));
    // QChar 0x2026 is the "…", so "打开方案…" is named "打开方案".
    action->setObjectName(QString::fromUtf8(text).remove(QChar(0x2026)));
    action->setShortcuts(shortcuts);
    return action;
}

QMenu* submenu(QMenu* menu, const char* text)
{
    QMenu* sub = menu->addMenu(QString::fromUtf8(text));
    sub->setObjectName(QString::fromUtf8(text));
    return sub;
}

} // namespace

ProgramMenuForm::ProgramMenuForm(QWidget* window)
{
    // The window parents the menu; addAction and addMenu make the menu the parent of each item and
    // submenu.
    程序 = new QMenu(QString::fromUtf8("程序"), window);
    程序->setObjectName(QString::fromUtf8("程序"));
    打开方案 = item(程序, "打开方案…", {QKeySequence::Open});
    保存方案 = item(程序, "保存方案", {QKeySequence::Save});
    另存为 = item(程序, "另存为…", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
    最近的方案 = submenu(程序, "最近的方案");
    导出代码 = item(程序, "导出代码…");
    恢复上次关闭时的内容 = item(程序, "恢复上次关闭时的内容");
    程序->addSeparator();
    预览轮播效果 = item(程序, "预览轮播效果", {QKeySequence(Qt::Key_F5)});
    程序->addSeparator();
    撤销 = item(程序, "撤销", {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    // 重做 answers to two key sequences; the first in the list is the one the menu shows beside it.
    重做 = item(程序, "重做", {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    程序->addSeparator();
    打开固定背景代码生成器 = item(程序, "打开固定背景代码生成器");
    换肤 = submenu(程序, "换肤");
    // The skin items go into the 换肤 submenu, not into 程序.
    默认皮肤 = item(换肤, "默认皮肤");
    windows经典 = item(换肤, "windows经典");
    简约蓝 = item(换肤, "简约蓝");
    中国风 = item(换肤, "中国风");
    设置 = item(程序, "设置…");
    恢复默认 = item(程序, "恢复默认");
    程序->addSeparator();
    使用帮助 = item(程序, "使用帮助");
    更多装修工具 = item(程序, "更多装修工具");
    检测更新 = item(程序, "检测更新");
    关于 = item(程序, "关于");
}
