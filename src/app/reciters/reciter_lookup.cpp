/*
 * Scans every reciter's offers for a subfolder and gives the first match, a pointer into list, or
 * nullptr.
 */
#include "reciters/reciter_list.h"

namespace hifz {

const ReciterOffer* findOffer(const ReciterList& list, const QString& subfolder) {
  for (const Reciter& reciter : list.reciters) {
    for (const ReciterOffer& offer : reciter.offers) {
      if (offer.subfolder == subfolder) return &offer;
    }
  }
  return nullptr;
}

}  // namespace hifz
