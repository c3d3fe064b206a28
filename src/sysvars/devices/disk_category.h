#pragma once
// The LAUFWERK category (also named DISK): [Qz.LAUFWERK(drive).PROPERTY] and
// [Qz.LAUFWERK.PROPERTY drive]. The drive is the argument, else the index; an
// empty drive is the current folder's volume (EXISTIERT takes it as it is).
//   NAME              the volume label
//   TYP               0 unknown, 1 no root (a bare letter, an unknown letter),
//                     2 removable, 3 fixed, 4 network, 5 optical, 6 RAM disk
//   GRÖßE, FREI       total and free bytes ("" and "0" without a volume)
//   SERIENNUMMER      the serial number, signed 32 bits
//   DATEISYSTEM       the file system's name; DATEISYSTEMFLAGS its flags
//   EXISTIERT         "1" when the drive text occurs in the drive list, else "0"
//   LAUFWERKE         the drive roots, one a line
//   FREIERBUCHSTABE   the first unused letter from D: on, or ""
// Any other property gives "". There is no writer.
#include <string>

#include "core/run/dispatch.h"

namespace qz {

std::string SubstDriveProps(CategoryQuery& query);

}  // namespace qz
