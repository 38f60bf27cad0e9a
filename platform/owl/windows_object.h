// TWindowsObject is the base of every interface object: a window or dialog
// on the C++ side, bound to its window handle while that exists. It holds
// the response table (handlers by message number, commands by id), the
// parent link and the children, which it owns: a child registers with its
// parent when constructed and is deleted with it.
#pragma once

#include "platform/owl/message.h"
#include "platform/win/user.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class TModule;
class TApplication;

// The exit command every main window answers.
constexpr UINT CM_EXIT = 24340;

// Status values of an object or the application (0 is fine).
enum : int {
    EM_INVALIDCHILD = -1,
    EM_INVALIDCLIENT = -2,
    EM_INVALIDMAINWINDOW = -3,
    EM_INVALIDMODULE = -4,
    EM_INVALIDWINDOW = -5,
    EM_OUTOFMEMORY = -6,
};

class TWindowsObject {
public:
    using Handler = std::function<void(TMessage&)>;

    TWindowsObject(TWindowsObject* parent, TModule* module = nullptr);
    virtual ~TWindowsObject();
    TWindowsObject(const TWindowsObject&) = delete;
    TWindowsObject& operator=(const TWindowsObject&) = delete;

    HWND HWindow;
    TWindowsObject* Parent; // back-pointer, never owns
    std::string Title;
    int Status = 0;

    // Makes the interface element (window or modeless dialog); false on
    // failure, with Status set.
    virtual bool Create() = 0;
    // Runs a modal element and returns its end code; windows are not modal.
    virtual int Execute() { return -1; }
    // Called once the element exists: makes or binds the children.
    virtual void SetupWindow();
    virtual BOOL CanClose();
    // Closes after CanClose agrees.
    virtual void CloseWindow();
    virtual void Destroy();
    void Show(int cmdShow);

    // The default processing of the message (sets Defaulted).
    virtual void DefWndProc(TMessage& msg);
    // Hands a message to its handler, or to the default processing.
    virtual void Dispatch(TMessage& msg);

    TApplication* GetApplication() const;
    TModule* GetModule() const;
    HINSTANCE GetInstance() const;
    const std::vector<TWindowsObject*>& Children() const { return children; }
    TWindowsObject* ChildWithId(int id) const;
    bool FromResource() const { return fromResource; }
    // The id a control child carries (0 for none).
    virtual int GetId() const { return 0; }
    // Owner-draw requests, by action (see TButton).
    virtual void DrawItem(DRAWITEMSTRUCT& dis);

    // Response table. A handler that is bound consumes its message unless it
    // calls DefWndProc itself; later bindings replace earlier ones, so a
    // derived class overrides its base's binding for the same number.
    void On(UINT message, Handler handler) { messageTable[message] = std::move(handler); }
    void OnCommand(UINT id, Handler handler) { commandTable[id] = std::move(handler); }
    template <class T> void On(UINT message, void (T::*fn)(TMessage&))
    {
        T* self = static_cast<T*>(this);
        messageTable[message] = [self, fn](TMessage& m) { (self->*fn)(m); };
    }
    template <class T> void OnCommand(UINT id, void (T::*fn)(TMessage&))
    {
        T* self = static_cast<T*>(this);
        commandTable[id] = [self, fn](TMessage& m) { (self->*fn)(m); };
    }
    bool HandlesMessage(UINT message) const { return messageTable.count(message) != 0; }
    bool HandlesCommand(UINT id) const { return commandTable.count(id) != 0; }

    // The platform's exit command: closes the main window.
    void CMExit(TMessage& msg);
    void WMClose(TMessage& msg);
    void WMDrawItem(TMessage& msg);

    // The object bound to a window handle, or null.
    static TWindowsObject* FromHandle(HWND hwnd);
    // Binds or unbinds this object and a window handle.
    void Attach(HWND hwnd);
    void Detach();

protected:
    // False for an object bound to a control that its dialog owns.
    bool ownsWindow = true;
    // Bound to an existing control of the parent dialog by its id, rather
    // than made by Create.
    bool fromResource = false;
    // Unhandled commands: the default processing.
    virtual void DefCommandProc(TMessage& msg) { DefWndProc(msg); }

private:
    friend class TModule;
    void AddChild(TWindowsObject* child);
    void RemoveChild(TWindowsObject* child);

    TModule* module;
    std::vector<TWindowsObject*> children; // owned
    std::unordered_map<UINT, Handler> messageTable;
    std::unordered_map<UINT, Handler> commandTable;
};
