// TInputDialog: the one-line prompt on dialog template 32514. The caption
// and the prompt are set when it opens; the edit field starts with the
// buffer's text and takes at most bufferSize - 1 characters; OK copies the
// text back into the buffer.
#pragma once

#include "platform/owl/dialog.h"

constexpr int SD_INPUTDIALOG = 32514;
constexpr int ID_INPUT = 4090;
constexpr int ID_PROMPT = 4091;

class TInputDialog : public TDialog {
public:
    TInputDialog(
        TWindowsObject* parent, LPCSTR title, LPCSTR prompt, char* buffer, int bufferSize, TModule* module = nullptr);

    std::string Prompt;
    char* Buffer; // the caller's, never owned
    int BufferSize;

    void WMInitDialog(TMessage& msg);
    void Ok(TMessage& msg) override;

    // The layout of template 32514, for modules that do not carry it.
    static const resource::DialogTemplate& BuiltInTemplate();

protected:
    const resource::DialogTemplate* FindTemplate() override;
};
