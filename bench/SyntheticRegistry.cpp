// The synthetic registry of the benchmarks and the two text forms it is written in.
#include "bench/SyntheticRegistry.h"

#include <cstdio>
#include <functional>
#include <random>

namespace bench {

namespace {

// The numbers Windows gives to REG_SZ, REG_EXPAND_SZ, REG_BINARY and REG_DWORD. The registration
// text also prints the number itself, as in hex(2).
constexpr uint32_t kSz = 1, kExpandSz = 2, kBinary = 3, kDword = 4;

// The word lists are part of what a seed means: adding, removing or moving an entry changes the
// generated registry and so the inputs of the benchmarks.
constexpr const char* kVendors[] = {"Contoso",     "Fabrikam",      "Northwind",     "Adventure Works",
                                    "Litware",     "Tailspin",      "Woodgrove",     "Proseware",
                                    "Wingtip",     "Lucerne",       "Margie",        "Alpine Ski",
                                    "Blue Yonder", "Coho Vineyard", "Fourth Coffee", "Humongous"};
constexpr const char* kProducts[] = {"Office Tools",  "Media Player",   "Photo Studio",   "PDF Reader",
                                     "Backup Agent",  "Update Service", "Sync Client",    "Antivirus",
                                     "Driver Helper", "Game Launcher",  "Browser Helper", "Zip Utility",
                                     "Video Editor",  "Mail Client",    "Notes",          "Remote Desktop"};
constexpr const char* kParts[] = {"Core",   "Shell",  "Render",  "Codec",   "Network", "Storage",
                                  "Plugin", "Helper", "Updater", "Preview", "Search",  "Sync"};
constexpr const char* kExtensions[] = {"doc", "pdf", "zip", "mkv", "png", "note", "bak", "cfg", "pkg", "log"};
constexpr const char* kThreading[] = {"Apartment", "Both", "Free", "Neutral"};

template <size_t N>
const char* Pick(std::mt19937_64& rng, const char* const (&list)[N]) {
  // Takes exactly one number from the generator, whatever the length of the list.
  return list[rng() % N];
}

// Drops the blanks for places that want one word: "Adventure Works" becomes "AdventureWorks".
std::string Squeezed(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

// Two draws fill all 32 digits: the first gives the groups of 8, 4 and 4, the second those of 4
// and 12. With braces and hyphens that is 38 characters, which fits the buffer with its NUL.
std::string Guid(std::mt19937_64& rng) {
  const uint64_t a = rng(), b = rng();
  char buf[40];
  std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%04X-%012llX}", static_cast<unsigned>(a >> 32),
                static_cast<unsigned>((a >> 16) & 0xFFFF), static_cast<unsigned>(a & 0xFFFF),
                static_cast<unsigned>(b >> 48), static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
  return buf;
}

// UTF-16LE with the terminating NUL, as Windows stores string data; the generated texts are ASCII.
std::vector<uint8_t> Text(std::string_view s) {
  // "Hi" becomes 48 00 69 00 00 00; an empty text is just the two zero bytes of the terminator.
  std::vector<uint8_t> out;
  out.reserve(s.size() * 2 + 2);
  for (char c : s) {
    out.push_back(static_cast<uint8_t>(c));
    out.push_back(0);
  }
  out.push_back(0);
  out.push_back(0);
  return out;
}

// Lowest byte first: 0x10000 becomes 00 00 01 00. The text sinks read the bytes back from index 3
// down to 0.
std::vector<uint8_t> Dword(uint32_t v) {
  return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
          static_cast<uint8_t>(v >> 24)};
}

std::vector<uint8_t> Bytes(std::mt19937_64& rng, size_t n) {
  std::vector<uint8_t> out(n);
  for (auto& b : out) b = static_cast<uint8_t>(rng());
  return out;
}

// Turns one stream of random numbers into calls on the sink. The order of the draws decides the
// output, so a draw added or moved changes everything after it. Value names no key: the sinks put
// it under the key made last, so a key's values must be written before its next subkey is made.
class TGenerator {
 public:
  TGenerator(TRegistrySink& sink, uint64_t seed) : FSink(sink), FRng(seed) {
    // The constructor makes the 14 keys that all products share and keeps the handles of those
    // that products hang their keys on. They count in Keys(), so even a request for no products
    // yields them.
    const uint32_t hklm = Key(0, "HKEY_LOCAL_MACHINE"), hkcu = Key(0, "HKEY_CURRENT_USER");
    const uint32_t software = Key(hklm, "SOFTWARE");
    FClasses = Key(software, "Classes");
    FClsid = Key(FClasses, "CLSID");
    const uint32_t windows = Key(Key(Key(software, "Microsoft"), "Windows"), "CurrentVersion");
    FUninstall = Key(windows, "Uninstall");
    FAppPaths = Key(windows, "App Paths");
    FServices = Key(Key(Key(hklm, "SYSTEM"), "ControlSet001"), "Services");
    FUserSoftware = Key(hkcu, "Software");
  }

  uint64_t Keys() const { return FKeys; }

  // One installed product: its COM classes, file type, uninstall entry, service, application path and
  // user settings: 23 keys and 68 values.
  void Product() {
    // The running number ends up in the product name, the file extension and the service name,
    // which keeps these apart although the words repeat.
    const uint64_t n = FProducts++;
    const std::string vendor = Pick(FRng, kVendors);
    const std::string product = std::string(Pick(FRng, kProducts)) + " " + std::to_string(n);
    const std::string folder = "C:\\Program Files\\" + vendor + "\\" + product;
    const std::string exe = Squeezed(product) + ".exe";
    // The same part can be drawn twice for a product; the class keys still differ because each is
    // named by a new GUID.
    for (int c = 0; c < 3; ++c) ComClass(vendor, product, folder, Pick(FRng, kParts));
    FileType(vendor, product, folder, exe, n);
    Uninstall(vendor, product, folder, exe);
    Service(vendor, product, n);
    AppPath(folder, exe);
    UserSettings(vendor, product, folder);
  }

 private:
  // Every key must be made through here, or the count that decides when to stop would be wrong.
  // Parent 0 means a root key.
  uint32_t Key(uint32_t parent, std::string_view name) {
    ++FKeys;
    return FSink.Key(parent, name);
  }
  void Value(std::string_view name, uint32_t type, const std::vector<uint8_t>& data) { FSink.Value(name, type, data); }

  void ComClass(const std::string& vendor, const std::string& product, const std::string& folder, const char* part) {
    const uint32_t cls = Key(FClsid, Guid(FRng));
    Value("", kSz, Text(vendor + " " + product + " " + part + " Class"));
    Value("AppID", kSz, Text(Guid(FRng)));
    Value("TypeLib", kSz, Text(Guid(FRng)));
    Value("InfoTip", kSz, Text(part + std::string(" services of ") + product));
    Key(cls, "InprocServer32");
    Value("", kSz, Text(folder + "\\" + Squeezed(part) + ".dll"));
    Value("ThreadingModel", kSz, Text(Pick(FRng, kThreading)));
    Key(cls, "ProgID");
    // For vendor Contoso, product "Notes 3" and part Core this is Contoso.Notes3.Core.1.
    Value("", kSz, Text(Squeezed(vendor) + "." + Squeezed(product) + "." + part + ".1"));
  }

  void FileType(const std::string& vendor, const std::string& product, const std::string& folder,
                const std::string& exe, uint64_t n) {
    const std::string progId = Squeezed(vendor) + "." + Squeezed(product) + ".Document";
    std::string extension = ".";
    extension += Pick(FRng, kExtensions);
    extension += std::to_string(n);
    Key(FClasses, extension);
    Value("", kSz, Text(progId));
    Value("Content Type", kSz, Text("application/x-" + Squeezed(product)));
    Value("PerceivedType", kSz, Text("document"));
    // The name must equal the default value written under the extension above, since that is how
    // the extension leads to its file type.
    const uint32_t type = Key(FClasses, progId);
    Value("", kSz, Text(product + " Document"));
    Value("FriendlyTypeName", kSz, Text("@" + folder + "\\" + exe + ",-101"));
    Value("EditFlags", kDword, Dword(0x10000));
    Key(type, "DefaultIcon");
    Value("", kSz, Text(folder + "\\" + exe + ",1"));
    const uint32_t shell = Key(type, "shell");
    Value("", kSz, Text("open"));
    const uint32_t open = Key(shell, "open");
    Value("", kSz, Text("&Open"));
    Key(open, "command");
    // The program path contains blanks, so it is quoted on its own, apart from the "%1" argument.
    Value("", kSz, Text("\"" + folder + "\\" + exe + "\" \"%1\""));
  }

  void Uninstall(const std::string& vendor, const std::string& product, const std::string& folder,
                 const std::string& exe) {
    Key(FUninstall, Guid(FRng));
    Value("DisplayName", kSz, Text(vendor + " " + product));
    // Drawn one after another in a declaration, which has a fixed order. Inside the concatenation
    // below the order of the calls would be up to the compiler, and one seed could give different
    // texts.
    const uint64_t major = 1 + FRng() % 20, minor = FRng() % 10, build = FRng() % 5000;
    Value("DisplayVersion", kSz,
          Text(std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(build)));
    Value("Publisher", kSz, Text(vendor + " Corporation"));
    Value("InstallLocation", kSz, Text(folder + "\\"));
    Value("DisplayIcon", kSz, Text(folder + "\\" + exe + ",0"));
    Value("UninstallString", kExpandSz, Text("%SystemRoot%\\System32\\msiexec.exe /X" + Guid(FRng)));
    Value("EstimatedSize", kDword, Dword(static_cast<uint32_t>(FRng() % 500000)));
    Value("NoModify", kDword, Dword(1));
    // The month stays within 1 to 9 and the day within 10 to 28, so one literal "0" is enough for
    // eight digits and the date exists in every month: 2013, 4 and 17 give 20130417.
    const uint64_t year = 2010 + FRng() % 15, month = 1 + FRng() % 9, day = 10 + FRng() % 19;
    Value("InstallDate", kSz, Text(std::to_string(year) + "0" + std::to_string(month) + std::to_string(day)));
    Value("URLInfoAbout", kSz, Text("https://www." + Squeezed(vendor) + ".example/" + Squeezed(product)));
    Value("HelpLink", kSz, Text("https://support." + Squeezed(vendor) + ".example/"));
  }

  void Service(const std::string& vendor, const std::string& product, uint64_t n) {
    // Uses the first word of the product only: "Blue Yonder" with "Media Player 7" gives
    // BlueYonderMediaSvc7. The product always contains a blank, the one before its number.
    const std::string name =
        Squeezed(vendor) + Squeezed(product.substr(0, product.find(' '))) + "Svc" + std::to_string(n);
    const uint32_t svc = Key(FServices, name);
    Value("Type", kDword, Dword(FRng() % 2 ? 0x10 : 0x20));
    Value("Start", kDword, Dword(static_cast<uint32_t>(2 + FRng() % 3)));
    Value("ErrorControl", kDword, Dword(1));
    Value("ImagePath", kExpandSz, Text("%SystemRoot%\\System32\\drivers\\" + name + ".sys"));
    Value("DisplayName", kSz, Text(vendor + " " + product + " Service"));
    // The length, 20 to 47 bytes, is drawn before the bytes themselves.
    Value("FailureActions", kBinary, Bytes(FRng, 20 + FRng() % 28));
    Value("Group", kSz, Text("Extended Base"));
    Value("ObjectName", kSz, Text("LocalSystem"));
    Key(svc, "Parameters");
    Value("ServiceDll", kExpandSz, Text("%ProgramFiles%\\" + vendor + "\\" + Squeezed(product) + "\\svc.dll"));
    Key(svc, "Enum");
    Value("Count", kDword, Dword(1));
    Value("0", kSz, Text("Root\\LEGACY_" + name + "\\0000"));
  }

  void AppPath(const std::string& folder, const std::string& exe) {
    Key(FAppPaths, exe);
    Value("", kSz, Text(folder + "\\" + exe));
    Value("Path", kSz, Text(folder + "\\"));
  }

  void UserSettings(const std::string& vendor, const std::string& product, const std::string& folder) {
    // The vendor's key is looked up or made first, as an argument, so the product key is the last
    // one made and receives the values below.
    const uint32_t productKey = Key(FUserVendorOf(vendor), product);
    Value("Version", kSz, Text(std::to_string(1 + FRng() % 20) + ".0"));
    Value("Language", kDword, Dword(1033));
    const uint32_t base = Key(productKey, "Settings");
    Value("InstallDir", kSz, Text(folder));
    Value("WindowPlacement", kBinary, Bytes(FRng, 44));
    Value("ShowToolbar", kDword, Dword(static_cast<uint32_t>(FRng() % 2)));
    Key(base, "Recent File List");
    for (int i = 1; i <= 8; ++i)
      Value("File" + std::to_string(i), kSz,
            Text("C:\\Users\\Public\\Documents\\" + Squeezed(product) + "\\Report " + std::to_string(FRng() % 10000) +
                 ".doc"));
  }

  // A vendor's key below the user's Software key is made once, then reused.
  uint32_t FUserVendorOf(const std::string& vendor) {
    // A plain search will do, as there are at most 16 vendors. A vendor's key comes on top of the
    // 23 keys of the product that first needs it.
    for (const auto& [name, key] : FUserVendors)
      if (name == vendor) return key;
    FUserVendors.emplace_back(vendor, Key(FUserSoftware, vendor));
    return FUserVendors.back().second;
  }

  // Held by reference, so the sink must outlive the generator.
  TRegistrySink& FSink;
  std::mt19937_64 FRng;
  uint64_t FKeys = 0, FProducts = 0;
  uint32_t FClasses = 0, FClsid = 0, FUninstall = 0, FAppPaths = 0, FServices = 0, FUserSoftware = 0;
  std::vector<std::pair<std::string, uint32_t>> FUserVendors;
};

const char kDigits[] = "0123456789abcdef";

// Two digits per byte with commas between them: 0A FF gives "0a,ff", or "0A,FF" with upper set.
// Empty data appends nothing.
void AppendHexList(std::string& out, const std::vector<uint8_t>& data, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : kDigits;
  for (size_t i = 0; i < data.size(); ++i) {
    if (i) out += ',';
    out += digits[data[i] >> 4];
    out += digits[data[i] & 15];
  }
}

// Reverses Text: keeps the low byte of each pair and skips zeros, which drops the terminator. This
// holds for ASCII only.
std::string Narrow(const std::vector<uint8_t>& utf16) {
  std::string s;
  for (size_t i = 0; i + 1 < utf16.size(); i += 2)
    if (utf16[i]) s += static_cast<char>(utf16[i]);
  return s;
}

// Puts a backslash before each backslash and quote, so C:\A becomes C:\\A.
std::string Escaped(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out;
}

// Appends "text" (or @, for the default value's empty name when not quoted).
void Quote(std::string& out, const std::string& text, bool quoted) {
  // The text is ignored in this case. Otherwise it is written as it stands, so a caller that needs
  // escaping must do it first.
  if (!quoted) {
    out += '@';
    return;
  }
  out += '"';
  out += text;
  out += '"';
}

// A handle is the position in the list plus one, which leaves 0 free to mean no parent. A parent
// must therefore be a handle returned earlier by the same sink.
uint32_t KeyPath(std::vector<std::string>& paths, uint32_t parent, std::string_view name) {
  paths.push_back(parent ? paths[parent - 1] + "\\" + std::string(name) : std::string(name));
  return static_cast<uint32_t>(paths.size());
}

}  // namespace

void GenerateRegistry(TRegistrySink& sink, uint64_t seed, const std::function<bool(uint64_t keys)>& more) {
  // The condition is asked only between whole products, so the result can pass the wanted number
  // of keys, by at most 23 for a plain limit.
  TGenerator g(sink, seed);
  while (more(g.Keys())) g.Product();
}

TRegistrationTextSink::TRegistrationTextSink(std::string& out) : FOut(out) {
  // Appended to whatever the string already holds; the caller passes an empty one to get a file
  // that starts with this line.
  FOut += "Windows Registry Editor Version 5.00\r\n";
}

uint32_t TRegistrationTextSink::Key(uint32_t parent, std::string_view name) {
  const uint32_t id = KeyPath(FPaths, parent, name);
  // The format does not nest, so each header carries the full path from the root.
  FOut += "\r\n[" + FPaths[id - 1] + "]\r\n";
  return id;
}

void TRegistrationTextSink::Value(std::string_view name, uint32_t type, const std::vector<uint8_t>& data) {
  // The default value has an empty name and is written as @; other names are escaped and quoted.
  Quote(FOut, name.empty() ? std::string() : Escaped(std::string(name)), !name.empty());
  FOut += '=';
  if (type == kSz) {
    Quote(FOut, Escaped(Narrow(data)), true);
  } else if (type == kDword) {
    char buf[16];
    // Reads four bytes without looking at the size, so data of this type must come from Dword or
    // have its layout: 00 00 01 00 prints as dword:00010000.
    std::snprintf(buf, sizeof buf, "dword:%02x%02x%02x%02x", data[3], data[2], data[1], data[0]);
    FOut += buf;
  } else {
    // An expandable string ends up here too, as hex(2): with its UTF-16 bytes and terminator, all
    // on one line.
    FOut += type == kBinary ? "hex:" : "hex(" + std::to_string(type) + "):";
    AppendHexList(FOut, data, false);
  }
  FOut += "\r\n";
}

// Lines are stored without their endings; the code that writes or counts them adds two bytes for
// each.
TExportTextSink::TExportTextSink(std::vector<std::string>& lines) : FLines(lines) { FLines.push_back("REGEDIT4"); }

uint32_t TExportTextSink::Key(uint32_t parent, std::string_view name) {
  const uint32_t id = KeyPath(FPaths, parent, name);
  // The blank line also marks where a key ends: the export benchmark data removes a whole key by
  // skipping lines up to the next blank one.
  FLines.push_back("");
  FLines.push_back("[" + FPaths[id - 1] + "]");
  return id;
}

void TExportTextSink::Value(std::string_view name, uint32_t type, const std::vector<uint8_t>& data) {
  std::string line;
  // Unlike the registration text, this form writes the default value as an empty quoted name and
  // leaves names and texts unescaped.
  Quote(line, std::string(name), true);
  line += '=';
  // Both string kinds are written as plain quoted text, so they cannot be told apart in the lines.
  if (type == kSz || type == kExpandSz) {
    Quote(line, Narrow(data), true);
  } else if (type == kDword) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "dword:%02X%02X%02X%02X", data[3], data[2], data[1], data[0]);
    line += buf;
  } else {
    line += "hex:";
    AppendHexList(line, data, true);
  }
  FLines.push_back(std::move(line));
}

}  // namespace bench
