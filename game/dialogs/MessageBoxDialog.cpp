/*
 * Builds a small notice with a title and a message, to be filled in by the caller after create.
 * Whatever the player taps, the dialog just closes.
 */
#include "game/dialogs/MessageBoxDialog.h"

#include "game/dialogs/DialogNodes.h"

MessageBoxDialog* MessageBoxDialog::create() {
    auto* dialog = new MessageBoxDialog();
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool MessageBoxDialog::init() {
    if (!initWithMask(true, kMaskColor)) {
        return false;
    }
    using namespace dialognodes;
    engine::Node* root = addLayout(this, kLayoutFile);
    if (root == nullptr) {
        return false;
    }
    mLblTitle = find(root, {"lbl_title"});
    mLblText = find(root, {"lbl_text"});
    fitOnScreen(mLblTitle);
    fitOnScreen(mLblText);
    // Both buttons do the same; btn_buy buys nothing here and serves as a second way to close.
    for (const char* name : {"btn_close", "btn_buy"}) {
        engine::Node* button = find(root, {name});
        bindClick(button, [this] { close(); });
        fitOnScreen(button);
    }
    return true;
}

// The labels are looked up in init, so the texts can be set only on a dialog that create returned.
void MessageBoxDialog::setTitle(const std::string& text) {
    dialognodes::setText(mLblTitle, text);
}

void MessageBoxDialog::setMessage(const std::string& text) {
    dialognodes::setText(mLblText, text);
}
