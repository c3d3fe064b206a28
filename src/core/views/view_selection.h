#pragma once
// Small services that the substitution and the window, element, drawing and list
// commands share: choosing the current script window (SelectView), finding one by
// name (FindView), the mouse position in the current window (GetViewMousePos),
// walking up the chains of variable and script contexts, and the path by which a
// script object hands a property on to the object it derives from.
//
// Window names compare without regard to case. SelectView and FindView report
// nothing: callers name a missing window in their own words.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace qz {

class ScriptView;
class clVarContext;
class clScriptContext;

// Makes the named script window current; only the part of the name before its
// first "." counts. An empty name, or the current window's own name, returns true
// at once. "#n" (n > 0, the whole number at the start of the text after "#")
// names the n-th script window in load order; any other name the first window of
// that name. A window that is not found is made when create is set (named as
// given, not shown). The plug-in manager then learns the current window. False
// when no window was found or made; the current window then stays.
bool SelectView(std::string_view name, bool create);

// The first script window in load order with exactly this name (no "." cut, no
// "#n" numbers); nullptr when there is none. The current window stays.
std::shared_ptr<ScriptView> FindView(std::string_view name);

// The mouse position in millimetres in the client area of a window (window 0 is
// replaced by the current window's handle). True when it lies inside the current
// window's client area, edges included; false also when there is no current
// window or the window is not known.
bool GetViewMousePos(float& x, float& y, int64_t& window);

// The variable context `levels` parent links above the current script's variable
// context (a negative count climbs to the top), stopping early at the top;
// climbed receives the number of links followed.
std::shared_ptr<clVarContext> GetVarContextUp(int32_t levels, int16_t& climbed);
// The same over the parent links of the script contexts, from the current script.
clScriptContext& GetScriptContextUp(int32_t levels, int16_t& climbed);
// GetScriptContextUp as a shared owner that keeps the current script, and with it
// the chain above, alive: the context to switch in (CurrentScriptSwitch) while a
// reference is read or a variable is written `levels` contexts up.
std::shared_ptr<clScriptContext> SharedScriptContextUp(int32_t levels);

// objectName, "(" nameIndex ")" when nameIndex is not empty, "." property, and
// "(" propertyIndex ")" when propertyIndex is not empty: "Basis.Farbe(2)".
std::string BuildObjPath(std::string_view nameIndex, std::string_view property,
                         std::string_view propertyIndex, std::string_view objectName);

}  // namespace qz
