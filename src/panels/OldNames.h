#pragma once
// The names the panels had before they were named for their roles.
#include "panels/EnvelopeView.h"
#include "panels/GlobalParameterControl.h"
#include "panels/GlobalSettingsPanel.h"
#include "panels/KeyZoneStrip.h"
#include "panels/ParameterGroupPanel.h"

using Group_Class = ParameterGroupPanel;     // one parameter-group panel of the voice editor
using EnvClass = EnvelopeView;               // the envelope graph of the voice editor
using Glob_Con = GlobalSettingsPanel;        // the global settings panel
using VirMainCont = GlobalParameterControl;  // one control of the global settings panel
using ZoneKeyClass_V = KeyZoneStrip;         // the AB-mode panel's keyboard-zone strip

// Files, functions, members and item names, renamed without an alias:
// m_slf -> m_face
// SLF -> Face -- EnvelopeView::Face(): the graph's back buffer
