#include "pictures/cards/card_library.h"

#include "core/errors/error_report.h"
#include "pictures/cards/card_renderer.h"
#include "services/system_service.h"

namespace qz {
namespace {

bool& CardsReadyFlag() {
  static bool ready = false;
  return ready;
}

}  // namespace

bool CardsReady() { return CardsReadyFlag(); }

bool InitCardsDll(int32_t& width, int32_t& height) {
  width = kCardWidth;
  height = kCardHeight;
  CardsReadyFlag() = true;
  return true;
}

void TermCardsDll() { CardsReadyFlag() = false; }

void ReportCardFailure() {
  ReportScriptError("Fehler bei der Initialisierung der Cards.DLL",
                    "Fehler bei Karten-Initialisierung", 0, true, 0, {}, true);
}

void RegisterCardLibrary() { System().TermCardsDll = TermCardsDll; }

}  // namespace qz
