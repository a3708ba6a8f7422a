// Dropped addresses: only a file of this computer, under a name the system can hold.

#include "platform/dropped_file.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "test_support.h"

namespace {

// Each address must map to its local path or throw base::Error. Escapes are decoded, %20 to a
// space, but an encoded NUL anywhere in the name is refused; localhost counts as this computer,
// while other hosts, other schemes and relative addresses are refused.
TEST(DroppedFile, TakesOnlyAFileOfThisComputer) {
    const struct {
        const char* url;
        const char* path;  // empty: refused
    } cases[] = {
        {"file:///bilder/gitter.bmp", "/bilder/gitter.bmp"},
        {"file://localhost/bilder/gitter.bmp", "/bilder/gitter.bmp"},
        {"file:///bilder/mit%20leer.bmp", "/bilder/mit leer.bmp"},
        {"file:///d/plain%00.bmp", ""},
        {"file:///d/plain.bmp%00.txt", ""},
        {"file://otherhost/x.bmp", ""},
        {"https://example.org/x.bmp", ""},
        {"gitter.bmp", ""},
    };
    for (const auto& c : cases) {
        const QUrl url(QString::fromUtf8(c.url));
        // An empty path string marks a case that must be refused.
        if (*c.path)
            EXPECT_EQ(platform::LocalPathOfDroppedUrl(url), QString::fromUtf8(c.path)) << c.url;
        else
            EXPECT_THROW(platform::LocalPathOfDroppedUrl(url), base::Error) << c.url;
    }
}

}  // namespace
