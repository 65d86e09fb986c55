#pragma once

#include <QList>

#include "reciters/listed_recitation.h"
#include "reciters/reciter_list.h"

namespace hifz {

/// The rows of one voice in one style made one reciter, in the order each
/// reciter is first listed; a subfolder listed twice counts once.
QList<Reciter> groupRecitations(const QList<ListedRecitation>& rows);

}  // namespace hifz
