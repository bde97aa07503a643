#include "platform/DeviceKey.h"

#include "DeviceKeyForm.h"

#include <gtest/gtest.h>

#include <string>

using namespace cloud;

namespace {} // namespace

TEST(DeviceKey, KeyIsTheMiddleOfTheUpperCaseMd5)
{
    // MD5("abc") = 900150983CD24FB0D6963F7D28E17F72; characters 8 to 23.
    EXPECT_EQ(deviceKeyFrom({"a", "b", "c", ""}), "83CD24FB0D6963F7");
    EXPECT_EQ(deviceKeyFrom({"-1075053569591594", "123", "-45", "52-54-00-12-34-56"}),
              "21C30A5777F8CB68");
    // Nothing readable at all still gives a key of the full form.
    EXPECT_TRUE(isKeyForm(deviceKeyFrom({"00", "0", "0", ""})));
}

TEST(DeviceKey, DiskIdentityBlock)
{
    // Model at offset 0, serial at offset 512 of 1024 zero bytes; CRC-32 as signed decimal.
    EXPECT_EQ(diskPartOf("Samsung SSD 860", "S3Z9NB0K123456"), "-496732994");
    EXPECT_EQ(diskPartOf("", ""), "0");
    // An overlong model is cut before it reaches the serial number.
    const std::string longModel(600, 'M');
    EXPECT_EQ(diskPartOf(longModel, "S1"), diskPartOf(longModel.substr(0, 511), "S1"));
    EXPECT_NE(diskPartOf(longModel, "S1"), diskPartOf(longModel, "S2"));
}
