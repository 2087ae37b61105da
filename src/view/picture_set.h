// SPDX-License-Identifier: GPL-3.0-or-later
// The 33 card pictures: the back (0) and the faces (1..32), cut to squares at start-up.
#pragma once

#include <QSize>
#include <QString>
#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "game/game_state.h"
#include "toolkit/drawing/bitmap.h"
#include "toolkit/forms/screens.h"

namespace view {

// Entry 0 is the card back, entry p the face of pair p; nullptr means no picture.
using PictureSet = std::array<std::unique_ptr<toolkit::TBitmap>, game::kPictureCount>;

// Told the full name of each picture file as its picture is taken into the set, in order.
using PictureFileObserver = std::function<void(const QString& fileName)>;

// Held squares are never made smaller than this across: our own 480-pixel pictures are always
// held whole, and a small screen still leaves detail for a larger window.
inline constexpr int kMinHeldSide = 512;
// A need that asks for every picture at the file's own resolution.
inline constexpr int kFullResolution = std::numeric_limits<int>::max();
// The working memory the loading threads share while they decode (see DecodeBudget): photos
// are decoded side by side, a large progressive one alone.
inline constexpr qint64 kDecodeBudget = qint64{64} << 20;

class DecodeBudget;

// The side, in device pixels, of the largest card picture a screen can show: the 4 x 4 board
// with "Benutze vollen Bildschirm" on the screen's whole available area (logical pixels) with
// no score column, the longer side of a card's picture, times the device pixel ratio, rounded
// up; at least kMinHeldSide. The window's client area is smaller than the available area, so
// every card the window can draw on that screen is covered.
int cardPictureBound(QSize available, double devicePixelRatio);
// The largest cardPictureBound of the screens; kMinHeldSide without a screen.
int largestCardPicture(const std::vector<toolkit::ScreenArea>& screens);

// Reads progpath + "bild<i>.jpg" for i = 0..32, several at a time on the processor's cores, and
// takes them into the set in order, each cut to the square of its middle. progpath ends in the
// directory separator. A file of the same name in the player's own picture folder ownFolder,
// when given, is read in its place (pictureFile in view/own_pictures.h).
//
// Each picture is decoded at the smallest of libjpeg's scales (1/8, 2/8, .. 8/8) at which its
// square is still neededSide pixels across or more; a picture smaller than that is decoded at
// full scale. The reduced picture's sides are the full sides times the scale, rounded up, and
// its square is cut from it by the same rule as at full scale. A square more than neededSide
// across is then reduced to neededSide by area averaging.
// With kFullResolution every square is the file's own pixels. The decodes share kDecodeBudget
// of working memory.
//
// The lowest-numbered file that cannot be read or decoded ends the loading with its
// toolkit::Exception: its entry is left an empty bitmap (a white square when the damage showed
// only while decoding), the later entries nullptr; later files may have been read meanwhile,
// but their pictures are not used. Only regular files are opened.
void loadPictures(const QString& progpath, PictureSet& bilder, int neededSide = kFullResolution,
                  const PictureFileObserver& onFile = {}, const QString& ownFolder = {});

// How a file's picture is turned: the program's own as stored, the player's photos upright by
// their EXIF orientation.
enum class Turn { AsStored, Upright };

// One picture as loadPictures takes it: the file read, decoded at the scale neededSide asks for,
// cut to its square and reduced to neededSide, while it holds its share of budget, if given. Throws
// as loadPictures does; a failure while decoding leaves into a white square, one while reading an
// empty bitmap.
void loadPicture(const QString& fileName, int neededSide, toolkit::TBitmap& into,
                 DecodeBudget* budget = nullptr, Turn turn = Turn::AsStored);

// The name a picture's file gives it in its comment (COM segment, UTF-8); empty without one.
QString pictureName(const toolkit::TBitmap& picture);

}  // namespace view
