#pragma once

#include <QAction>
#include <QMenu>

// The menu 程序 of the main window: no menu bar shows it; it pops up as the context menu. Its
// items in order, with the submenu of skins. Controls only: the window's parts connect to them.
class ProgramMenuForm final {
public:
    explicit ProgramMenuForm(QWidget* window);

    QMenu* 程序;
    QAction* 打开固定背景代码生成器;
    QAction* 恢复默认;
    QMenu* 换肤;
    QAction* 默认皮肤;
    QAction* windows经典;
    QAction* 简约蓝;
    QAction* 中国风;
    QAction* 更多装修工具;
    QAction* 使用帮助;
    QAction* 检测更新;
    QAction* 设置;         // "设置…": the owner's settings
    QAction* 关于;
    QAction* 预览轮播效果; // F5: the page that shows the carousel moving, in the browser
    QAction* 导出代码;     // "导出代码…": the code into a file
    QAction* 打开方案;     // "打开方案…", Ctrl+O: a carousel file
    QAction* 保存方案;     // "保存方案…", Ctrl+S
    QMenu* 最近的方案;     // the carousel files opened or saved last

    // The items with a shortcut key; the window takes them too, so the keys work anywhere in it.
    QList<QAction*> withShortcuts() const { return {预览轮播效果, 打开方案, 保存方案}; }
};
