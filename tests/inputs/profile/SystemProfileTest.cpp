// System profiles: fields, absences and input errors.
#include <gtest/gtest.h>

#include "inputs/profile/ProfileJson.h"
#include "platform/Exception.h"
#include "platform/system/SystemProfile.h"

using namespace platform;

// Checks the built-in system profile and the parsing of profiles from JSON text. A good profile
// must keep "not given" apart from any value, so that a left-out field reads as absent. A bad one
// must end in an EInputError that carries the source name passed by the caller and a message
// pointing at the field.
TEST(SystemProfile, DefaultIsWindows7SixtyFourBit) {
  const TSystemProfile p = DefaultSystemProfile();
  EXPECT_EQ(p.MajorVersion, 6u);
  EXPECT_EQ(p.MinorVersion, 1u);
  EXPECT_TRUE(p.Win64);
  EXPECT_EQ(p.GetEnvironmentVariable("WINDIR").value_or(""), "C:\\Windows");
  ASSERT_EQ(p.Drives.size(), 1u);
  EXPECT_EQ(p.Drives[0].Type, DRIVE_FIXED);
}

// Only the version is given, so the rest shows what a missing field becomes: false, an empty
// optional or an empty list.
TEST(SystemProfile, LeftOutFieldsAreAbsent) {
  const TSystemProfile p = ParseSystemProfile(R"({"version":{"major":5,"minor":0,"platform":"win9x"}})", "p.json");
  EXPECT_EQ(p.PlatformId, VER_PLATFORM_WIN32_WINDOWS);
  EXPECT_FALSE(p.Win64);
  EXPECT_FALSE(p.SystemDirectory);
  EXPECT_TRUE(p.Drives.empty());
  EXPECT_FALSE(p.GetEnvironmentVariable("windir"));
}

TEST(SystemProfile, WrongInputIsAnErrorNamingTheSource) {
  const struct {
    const char* Json;
    const char* What;
    int Line;
  } cases[] = {
      {"{\n\"win64\": \"yes\"}", "win64 must be true or false", 0},
      {"{\"version\":{\"major\":\"6\"}}", "version.major must be an integer", 0},
      {"{\"version\":{\"platform\":\"mac\"}}", "version.platform", 0},
      {"{\"drives\":[{\"root\":\"C:\",\"type\":\"fixed\"}]}", "must look like C:\\", 0},
      {"{\"drives\":[{\"root\":\"C:\\\\\",\"type\":\"floppy\"}]}", "unknown type", 0},
      {"{\"environment\":{\"A\":1}}", "environment.A must be a string", 0},
      {"{\"missingFunctions\":[1]}", "missingFunctions", 0},
      {"{\"colour\":1}", "unknown field", 0},
      {"{\n\n\"win64\": tru }", "parse error", 3},
      {"[]", "JSON object", 0},
  };
  // A case that parses without error records a failure and the loop goes on, so one run reports
  // every case that is wrong.
  for (const auto& c : cases) {
    try {
      ParseSystemProfile(c.Json, "p.json");
      ADD_FAILURE() << c.Json;
    } catch (const EInputError& e) {
      EXPECT_EQ(e.Source, "p.json");
      EXPECT_NE(e.What.find(c.What), std::string::npos) << e.what();
      if (c.Line) {
        EXPECT_EQ(e.Line, c.Line) << e.what();
      }
    }
  }
}
