#pragma once
// The emulated IDE's object model, all of it.
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/designer.h"
#include "platform/ide/enums.h"
#include "platform/ide/events.h"
#include "platform/ide/project.h"
#include "platform/ide/references.h"
#include "platform/ide/vbe.h"
#include "platform/ide/window.h"
