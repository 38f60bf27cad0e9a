// The class library: one include for a program built on it.
#pragma once

#include "platform/owl/application.h"
#include "platform/owl/button.h"
#include "platform/owl/bwindow.h"
#include "platform/owl/dialog.h"
#include "platform/owl/input_dialog.h"
#include "platform/owl/message.h"
#include "platform/owl/module.h"
#include "platform/owl/scroller.h"
#include "platform/owl/window.h"
#include "platform/owl/windows_object.h"
