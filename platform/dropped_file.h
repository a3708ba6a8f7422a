#pragma once
// The file a dropped address names, checked before anything is loaded from it.

#include <QString>
#include <QUrl>

namespace platform {

// The local path of a dropped file address (file:///… or file://localhost/…).  Throws
// base::Error with a German message for an address that is not a file of this computer: another
// scheme, another host (which would otherwise be taken as the local "//host/…"), or a name
// holding a NUL character (which would cut the name short, past the check of its extension).
QString LocalPathOfDroppedUrl(const QUrl& url);

}  // namespace platform
