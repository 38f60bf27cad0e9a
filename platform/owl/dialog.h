// TDialog: a dialog made from a template of its module, modal (Execute) or
// modeless (Create). Its WM_INITDIALOG response binds the child control
// objects to their controls; a derived dialog calls it before it fills its
// controls. OK and Cancel end the dialog with IDOK and IDCANCEL.
#pragma once

#include "platform/owl/windows_object.h"
#include "platform/resource/resource.h"

#include <string>

class TDialog : public TWindowsObject {
public:
    TDialog(TWindowsObject* parent, LPCSTR resourceName, TModule* module = nullptr);
    TDialog(TWindowsObject* parent, int resourceId, TModule* module = nullptr);

    bool IsModal = false;

    bool Create() override;
    int Execute() override;
    void CloseWindow() override { CloseWindow(IDCANCEL); }
    virtual void CloseWindow(int result);
    void Destroy() override;
    void DefWndProc(TMessage& msg) override;

    void WMInitDialog(TMessage& msg);
    virtual void Ok(TMessage& msg);
    virtual void Cancel(TMessage& msg);

    // The template name (a string, or MAKEINTRESOURCE of the number).
    LPCSTR TemplateName() const;

protected:
    // The template to build from; by default the module's resource.
    virtual const resource::DialogTemplate* FindTemplate();

private:
    std::string name;
    int id = 0;
};
