#pragma once
// The SYSTEM writer's keys that act on the machine:
//
//   MAUSTASTATURSPERREN  not 0: blocks keyboard and mouse input for every other
//                        program; 0 releases it. The block never outlives the
//                        run: the run's stop and the program end release it, and
//                        Ctrl+Alt+Delete does at any time.
//   KEINSTANDBY          the number (16 bits) SYSTEM.KEINSTANDBY reads back; bit
//                        1 or 2 set keeps logind from suspending the system
//   VISTA.AEROAKTIV      taken; the compositor is the desktop's affair
//   LOGEINTRAG           "[type;]text" as an entry of the system log: a leading
//                        1 a warning, 2 an error, any other an information
//
// While a run is active, logind's sleep and wake-up arrive at the service
// window as the power broadcast 4 (suspending) and 7 (resumed), which runs
// "PowerMeldung".
#include <string>

namespace qz {

// False when the key is none of these.
bool SetMachineProps(const std::string& key, const std::string& value);

// Adds the releases to the run's stop and the program's end, and the sleep
// watch to the run's start.
void RegisterMachineWriter();

}  // namespace qz
