#include "ui/PictureBox.h"

#include "support/GuiTestEnvironment.h"

#include <QBuffer>
#include <QImageWriter>

namespace cloud::test {
namespace {

QByteArray encoded(QSize size, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A GIF that is only its header: a logical screen of `width` x 10, then the trailer.
QByteArray gifHeader(int width)
{
    QByteArray bytes("GIF89a");
    bytes.append(char(width & 0xFF)).append(char(width >> 8)).append(char(10)).append(char(0));
    bytes.append(char(0)).append(char(0)).append(char(0)).append(';');
    return bytes;
}

// A picture whose header claims more than PictureBox::kMaxSide pixels a side is refused,
// though it would decode; one at the limit is shown. Each format the service may send.
TEST_F(GuiTest, PicturesOverTheSideLimitAreRefusedByTheirHeader)
{
    struct Case
    {
        QSize size;
        bool shown;
    } const cases[] = {
        {{5000, 10}, false},
        {{10, 5000}, false},
        {{PictureBox::kMaxSide + 1, 1}, false},
        {{PictureBox::kMaxSide, 10}, true},
        {{120, 40}, true},
    };
    for (const char *format : {"png", "jpg", "bmp"}) {
        if (!QImageWriter::supportedImageFormats().contains(format))
            continue;
        for (const Case &c : cases) {
            const QByteArray bytes = encoded(c.size, format);
            ASSERT_FALSE(QImage::fromData(bytes).isNull()) << format; // it would decode
            const QImage picture = PictureBox::decodedPicture(bytes);
            EXPECT_EQ(!picture.isNull(), c.shown) << format << " " << c.size.width();
            if (c.shown) {
                EXPECT_EQ(picture.size(), c.size) << format;
            }
        }
    }
    EXPECT_TRUE(PictureBox::decodedPicture(gifHeader(5000)).isNull());
    EXPECT_TRUE(PictureBox::decodedPicture(QByteArray()).isNull());
    EXPECT_TRUE(PictureBox::decodedPicture(QByteArray("not a picture")).isNull());

    // A box keeps nothing of a refused picture, and shows what it may at its own size.
    PictureBox box(QStringLiteral("box"), nullptr);
    box.resize(100, 100);
    EXPECT_TRUE(box.setImageBytes(encoded({400, 200}, "png")));
    EXPECT_EQ(box.image().size() / box.devicePixelRatioF(), QSize(100, 50));
    EXPECT_FALSE(box.setImageBytes(encoded({5000, 10}, "png")));
    EXPECT_TRUE(box.image().isNull());
}

} // namespace
} // namespace cloud::test
