// The reference service runs in the Linux and the Windows test programs alike, each on
// its own system's libraries; what it keeps and sends must be the same bytes on both.
#include "LiveService.h"

#include "PasswordHash.h"
#include "PngEncoder.h"
#include "platform/NativePath.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>

namespace cloud::test {
namespace {

// A database made on one system keeps its accounts on the other: digests stored by the
// service verify whichever library derives them (the passwords as typed, in UTF-8).
TEST(ServiceOnBothSystems, StoredPasswordDigestsVerify)
{
    struct Case
    {
        const char *what;
        std::string password;
        const char *salt;
        const char *hash;
        bool matches;
    } const cases[] = {
        {"the demo password", "demo1234", "0123456789abcdef0123456789abcdef",
         "2508ff304c1aac126dea39770d80e09ad4add62032050143a4ff9d5b47a10273", true},
        {"Chinese in the password", "密码Pa55", "salt",
         "ef5d1396baee4dea6f17fa04a7bd99a3a6efcc75ff1fa0998581bcc68a48a7f9", true},
        {"longer than a hash block", std::string(100, 'x'), "fedcba9876543210fedcba9876543210",
         "6d79b03a1bcac74ddcbd449f3adf9eeaacf2bec5c6dcd526da121dc0297b2856", true},
        {"another password", "demo1235", "0123456789abcdef0123456789abcdef",
         "2508ff304c1aac126dea39770d80e09ad4add62032050143a4ff9d5b47a10273", false},
        {"another salt", "demo1234", "0123456789abcdef0123456789abcdee",
         "2508ff304c1aac126dea39770d80e09ad4add62032050143a4ff9d5b47a10273", false},
        {"a cut digest", "demo1234", "0123456789abcdef0123456789abcdef",
         "2508ff304c1aac126dea39770d80e09ad4add62032050143a4ff9d5b47a1027", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(refservice::PasswordHash::matches(c.password, c.salt, c.hash), c.matches)
            << c.what;

    const refservice::PasswordHash::Digest fresh = refservice::PasswordHash::make("demo1234");
    EXPECT_EQ(fresh.salt.size(), 32u);
    EXPECT_TRUE(refservice::PasswordHash::matches("demo1234", fresh.salt, fresh.hash));
    EXPECT_NE(refservice::PasswordHash::make("demo1234").salt, fresh.salt);
}

// The pictures the service draws (captchas, QR codes) are PNGs any decoder reads back.
TEST(ServiceOnBothSystems, PicturesDecodeToTheirPixels)
{
    const std::vector<std::uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 8, 7};
    const std::string drawn = refservice::PngEncoder::encodeRgb(2, 2, rgb);
    const QImage image = QImage::fromData(QByteArray::fromStdString(drawn), "PNG");
    ASSERT_EQ(image.size(), QSize(2, 2));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(0, 1), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(1, 1), qRgb(9, 8, 7));

    const std::string flat = refservice::PngEncoder::encodeFlat(300, 200, 1, 2, 3);
    const QImage plain = QImage::fromData(QByteArray::fromStdString(flat), "PNG");
    ASSERT_EQ(plain.size(), QSize(300, 200));
    EXPECT_EQ(plain.pixel(299, 199), qRgb(1, 2, 3));
}

// A customer's folders have Chinese characters and spaces in them; the service keeps its
// database there and signs in from it.
TEST(ServiceOnBothSystems, DatabaseInAFolderWithChineseAndASpace)
{
    refservice::test::TempDir dir;
    const std::string folder = dir.file("云 数据");
    std::filesystem::create_directories(NativePath::fromUtf8(folder));
    const std::string dbPath = folder + "/服务.db";
    {
        refservice::test::RunningService service({}, dbPath);
        EXPECT_GT(service.port(), 0);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(NativePath::fromUtf8(dbPath)));
}

} // namespace
} // namespace cloud::test
