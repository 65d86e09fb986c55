/*
 * Loads Qt's network information backend with metering, if there is one; answers false without it
 * or without its instance.
 */
#include "fetch/metered_network.h"

#include <QNetworkInformation>

namespace hifz {

bool onMeteredNetwork() {
  if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Metered))
    return false;
  const QNetworkInformation* network = QNetworkInformation::instance();
  return network != nullptr && network->isMetered();
}

}  // namespace hifz
