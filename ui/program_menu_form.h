#pragma once

#include <QAction>
#include <QMenu>

// The menu 程序 of the main window: no menu bar shows it; it pops up as the context menu. Its
// items in groups, as an owner looks for them: the carousel files, the preview, undo and redo,
// the window's tools and looks, then the maker's pages and the program's own. Controls only: the
// window's parts connect to them.
class ProgramMenuForm final {
public:
    explicit ProgramMenuForm(QWidget* window);

    QMenu* 程序;
    QAction* 打开方案;     // "打开方案…", Ctrl+O: a carousel file
    QAction* 保存方案;     // Ctrl+S: into the file in use, or asks where when there is none
    QAction* 另存为;       // "另存为…", Ctrl+Shift+S: asks where
    QMenu* 最近的方案;     // the carousel files opened or saved last
    QAction* 导出代码;     // "导出代码…": the code into a file
    QAction* 恢复上次关闭时的内容; // the content kept when the window was last closed
    QAction* 预览轮播效果; // F5: the page that shows the carousel moving, in the browser
    QAction* 撤销;         // Ctrl+Z: the window's last step (清空数据, 恢复默认, a file opened …)
    QAction* 重做;         // Ctrl+Y, Ctrl+Shift+Z
    QAction* 打开固定背景代码生成器;
    QMenu* 换肤;
    QAction* 默认皮肤;
    QAction* windows经典;
    QAction* 简约蓝;
    QAction* 中国风;
    QAction* 设置;         // "设置…": the owner's settings
    QAction* 恢复默认;
    QAction* 使用帮助;
    QAction* 更多装修工具;
    QAction* 检测更新;
    QAction* 关于;

    // The items with a shortcut key; the window takes them too, so the keys work anywhere in it.
    QList<QAction*> withShortcuts() const { return {打开方案, 保存方案, 另存为, 预览轮播效果, 撤销, 重做}; }
};
