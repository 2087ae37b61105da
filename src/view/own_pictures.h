// SPDX-License-Identifier: GPL-3.0-or-later
// The player's own card pictures: a file in their data folder takes the place of the installed
// picture of the same name, without root and across package upgrades.
#pragma once

#include <QString>
#include <string>

namespace view {

// The player's picture folder, "<data home>/duomira/": the data home is xdgDataHome when it is
// an absolute path (the XDG rule), otherwise home + "/.local/share". Ends in '/'.
QString ownPictureFolder(const QString& xdgDataHome, const QString& home);
// The same for this process: $XDG_DATA_HOME and the home folder.
QString ownPictureFolder();

// The file picture i is read from: ownFolder + "bild<i>.jpg" when that name is there (whatever
// it is: a broken one then fails under its own name), otherwise progpath + "bild<i>.jpg". Both
// folders end in '/'; an empty ownFolder is none.
QString pictureFile(const QString& progpath, const QString& ownFolder, int i);

// A picture file's failure as the error box shows it: with the file's full path in front when
// the player has a picture folder, unless the message names the file already; without that
// folder, the message as it is.
std::string failureNamingFile(const QString& fileName, const QString& ownFolder,
                              const std::string& message);

}  // namespace view
