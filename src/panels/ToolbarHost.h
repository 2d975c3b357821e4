#pragma once
// What the toolbar calls on its owner (the controller). The toolbar holds a
// non-owning pointer; without one its buttons only write their console line.

class ToolbarHost {
public:
    virtual ~ToolbarHost() = default;
    virtual void onButtonBrowse() = 0;
    virtual void onButtonPrint() = 0;
    virtual void onButtonBackup() = 0;
    virtual void onButtonCapture() = 0;
    virtual void onButtonWindowSwitch() = 0;
    // An item of the language submenu: `tag` is its menu position 0..2.
    virtual void languageMenuItemClicked(int tag) = 0;
    virtual void aboutMenuItemClicked() = 0;
    // x of the window-switch button in the toolbar.
    virtual int getSwitchButtonPosition() = 0;
};
