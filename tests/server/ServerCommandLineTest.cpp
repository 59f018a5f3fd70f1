/*
 * Checks the server's command line, the add-account command and the reading of the client's key
 * from its configuration. Parse turns a word list into an action with its options, or gives
 * nothing and puts a reason in error. The parser tests need no files, since Parse is given folder
 * names that are merely carried through. The add-account tests skip the parser: they fill
 * AddAccountOptions by hand, run the command in a temporary folder and look at its exit code, its
 * output and the files left behind.
 */
#include "server/cli/ServerCommandLine.h"

#include "platform/storage/AtomicFile.h"
#include "server/ServerTestSupport.h"
#include "server/accounts/AccountStore.h"
#include "server/accounts/LegacyAccountsFile.h"
#include "server/cli/AddAccountCommand.h"
#include "server/cli/PackagedKey.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace TuvraServer {
namespace {

// Puts a program name in front, as argv has it, so Parse must not take the first word for an
// argument. The words are copied into strings, and the result does not depend on the list passed
// in.
std::vector<std::string> Args(std::initializer_list<const char*> words) {
    std::vector<std::string> args{"tuvra-server"};
    args.insert(args.end(), words.begin(), words.end());
    return args;
}

TEST(ServerCommandLineTest, ServeTakesEveryOptionAndDefaultsTheRest) {
    std::string error;
    // The data folder is the one option serving cannot do without, so this is the shortest line
    // that parses and it shows the defaults of the rest.
    const auto defaults = ServerCommandLine::Parse(Args({"--data-dir", "/d"}), error);
    // The result has to be asserted before it is dereferenced; on failure the parser's own reason
    // is printed.
    ASSERT_TRUE(defaults) << error;
    EXPECT_EQ(defaults->What, ServerCommandLine::Action::Serve);
    EXPECT_EQ(defaults->Serve.Port, 7357);
    // A key that was not given stays an empty optional, so the server can tell it from one that
    // was.
    EXPECT_FALSE(defaults->Serve.Key.has_value());
    EXPECT_EQ(defaults->Serve.Host, "127.0.0.1");
    EXPECT_EQ(defaults->Serve.MinimumVersion, "0.1057");
    EXPECT_FALSE(defaults->Serve.TlsCertificate.has_value());

    // Covers both ways of giving a value, "--key=k-1" in one word and "--port 0" in two. Port 0 is
    // within the range and must not be mistaken for a missing port.
    const auto full =
        ServerCommandLine::Parse(Args({"--port", "0", "--key=k-1", "--data-dir", "/d", "--host", "::1",
                                       "--tls-cert", "c.pem", "--tls-key", "k.pem", "--min-version", "0.2"}),
                                 error);
    ASSERT_TRUE(full) << error;
    EXPECT_EQ(full->Serve.Port, 0);
    EXPECT_EQ(full->Serve.Key, "k-1");
    EXPECT_EQ(full->Serve.DataDir, "/d");
    EXPECT_EQ(full->Serve.Host, "::1");
    EXPECT_EQ(full->Serve.TlsCertificate, "c.pem");
    EXPECT_EQ(full->Serve.TlsKey, "k.pem");
    EXPECT_EQ(full->Serve.MinimumVersion, "0.2");
}

TEST(ServerCommandLineTest, ServeTakesTheLimitsWithinTheirRanges) {
    std::string error;
    const auto defaults = ServerCommandLine::Parse(Args({"--data-dir", "/d"}), error);
    ASSERT_TRUE(defaults) << error;
    EXPECT_EQ(defaults->Serve.LoginWorkers, 2);
    EXPECT_EQ(defaults->Serve.MaxMessageBytes, 64 * 1024);
    EXPECT_EQ(defaults->Serve.AccountLoginFailures, 5);
    EXPECT_EQ(defaults->Serve.AddressLoginFailures, 20);

    // The values differ from one another, so an option stored in the wrong field would show up
    // below.
    const auto set = ServerCommandLine::Parse(
        Args({"--data-dir", "/d", "--login-workers", "4", "--max-message-bytes", "2048", "--max-json-depth",
              "8", "--max-messages-per-second", "7", "--max-queued-bytes", "100000",
              "--account-login-failures", "3", "--address-login-failures", "9"}),
        error);
    ASSERT_TRUE(set) << error;
    EXPECT_EQ(set->Serve.LoginWorkers, 4);
    EXPECT_EQ(set->Serve.MaxMessageBytes, 2048);
    EXPECT_EQ(set->Serve.MaxJsonDepth, 8);
    EXPECT_EQ(set->Serve.MessagesPerSecond, 7);
    EXPECT_EQ(set->Serve.MaxQueuedBytes, 100000);
    EXPECT_EQ(set->Serve.AccountLoginFailures, 3);
    EXPECT_EQ(set->Serve.AddressLoginFailures, 9);

    // Zero is just under the lowest allowed value of 1. The whole message is compared here, which
    // fixes its wording: option, range and the text that was given.
    EXPECT_FALSE(ServerCommandLine::Parse(Args({"--data-dir", "/d", "--login-workers", "0"}), error));
    EXPECT_EQ(error, "--login-workers must be a whole number from 1 to 64, got '0'");
}

TEST(ServerCommandLineTest, ServeTakesTheWorldOptions) {
    std::string error;
    const auto defaults = ServerCommandLine::Parse(Args({"--data-dir", "/d"}), error);
    ASSERT_TRUE(defaults) << error;
    EXPECT_EQ(defaults->Serve.World.MapsDir, "");
    EXPECT_EQ(defaults->Serve.World.Seed, 20261223u);
    // Compared as a duration, so the unit is checked along with the number: 300 seconds, or five
    // minutes.
    EXPECT_EQ(defaults->Serve.World.ReturnAfter, std::chrono::seconds(300));

    const auto set = ServerCommandLine::Parse(
        Args({"--data-dir", "/d", "--maps-dir", "/m", "--world-seed", "42", "--respawn-seconds", "5"}),
        error);
    ASSERT_TRUE(set) << error;
    EXPECT_EQ(set->Serve.World.MapsDir, "/m");
    EXPECT_EQ(set->Serve.World.Seed, 42u);
    EXPECT_EQ(set->Serve.World.ReturnAfter, std::chrono::seconds(5));

    // Too small, negative, one second more than a week (7 * 86400 = 604800), and not a number at
    // all.
    for (const char* seconds : {"0", "-3", "604801", "soon"}) {
        EXPECT_FALSE(
            ServerCommandLine::Parse(Args({"--data-dir", "/d", "--respawn-seconds", seconds}), error));
        // The reason has to name the option at fault; the rest of its wording is left free.
        EXPECT_NE(error.find("--respawn-seconds"), std::string::npos) << error;
    }
    // The seed is unsigned, so a negative one must be refused and not wrapped round to a huge
    // number.
    EXPECT_FALSE(ServerCommandLine::Parse(Args({"--data-dir", "/d", "--world-seed", "-1"}), error));
    EXPECT_FALSE(ServerCommandLine::Parse(Args({"--data-dir", "/d", "--maps-dir", ""}), error));
}

TEST(ServerCommandLineTest, TheRulesFolderIsFoundNextToTheServerUnlessGiven) {
    std::string error;
    const auto defaults = ServerCommandLine::Parse(Args({"--data-dir", "/d"}), error);
    ASSERT_TRUE(defaults) << error;
    // Parse does not search for the folder itself; it leaves this field blank when the option is
    // absent.
    EXPECT_EQ(defaults->Serve.RulesDir, "");
    const auto set = ServerCommandLine::Parse(Args({"--data-dir", "/d", "--rules-dir", "/r"}), error);
    ASSERT_TRUE(set) << error;
    EXPECT_EQ(set->Serve.RulesDir, "/r");
    EXPECT_FALSE(ServerCommandLine::Parse(Args({"--data-dir", "/d", "--rules-dir", ""}), error));
    EXPECT_NE(error.find("--rules-dir"), std::string::npos) << error;
}

TEST(ServerCommandLineTest, ServeTakesTheWebSideOptions) {
    std::string error;
    const auto defaults = ServerCommandLine::Parse(Args({"--data-dir", "/d"}), error);
    ASSERT_TRUE(defaults) << error;
    EXPECT_EQ(defaults->Serve.PicturesDir, "");
    // With no --clock there is no start instant at all, not some default one.
    EXPECT_FALSE(defaults->Serve.WebClockStart);
    const auto set = ServerCommandLine::Parse(
        Args({"--data-dir", "/d", "--pictures", "/p", "--clock", "2026-12-23T10:00:00Z"}), error);
    ASSERT_TRUE(set) << error;
    EXPECT_EQ(set->Serve.PicturesDir, "/p");
    // The expected instant comes from WebClock's own parser, so this shows that Parse carries the
    // value through, not that the instant is read correctly.
    EXPECT_EQ(set->Serve.WebClockStart, WebClock::ParseInstant("2026-12-23T10:00:00Z"));
    // The clock needs a full instant in the Z form: a time of day alone is refused, and so is a
    // date and time with an offset such as +03:00.
    const std::pair<std::vector<std::string>, const char*> bad[] = {
        {Args({"--data-dir", "/d", "--pictures", ""}), "--pictures"},
        {Args({"--data-dir", "/d", "--clock", "07:15"}), "--clock"},
        {Args({"--data-dir", "/d", "--clock", "2026-12-23T10:00:00+03:00"}), "--clock"},
    };
    for (const auto& [args, named] : bad) {
        SCOPED_TRACE(args.back());
        EXPECT_FALSE(ServerCommandLine::Parse(args, error));
        EXPECT_NE(error.find(named), std::string::npos) << error;
    }
}

TEST(ServerCommandLineTest, AddAccountTakesLoginPasswordAndCharacterOptions) {
    std::string error;
    // The command word comes first, then options and plain words may be mixed: here --data-dir
    // stands before the login and --digits after the password.
    const auto line =
        ServerCommandLine::Parse(Args({"add-account", "--data-dir", "/d", "hero", "pw", "--digits", "0042",
                                       "--race", "3", "--sex", "f", "--acclvl", "8"}),
                                 error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->What, ServerCommandLine::Action::AddAccount);
    EXPECT_EQ(line->AddAccount.DataDir, "/d");
    EXPECT_EQ(line->AddAccount.Login, "hero");
    EXPECT_EQ(line->AddAccount.Password, "pw");
    // The digits are kept as text, so the leading zeros of "0042" survive.
    EXPECT_EQ(line->AddAccount.Digits, "0042");
    EXPECT_EQ(line->AddAccount.Race, 3);
    EXPECT_EQ(line->AddAccount.Sex, "f");
    EXPECT_EQ(line->AddAccount.AccountLevel, 8);
}

TEST(ServerCommandLineTest, HelpWinsOverEverythingElse) {
    std::string error;
    // In the last line "--port x" would be an error by itself, and it comes before -h, so Parse
    // may not give up at the first bad option when help is asked for.
    for (const auto& args :
         {Args({"--help"}), Args({"add-account", "--help"}), Args({"--port", "x", "-h"})}) {
        const auto line = ServerCommandLine::Parse(args, error);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->What, ServerCommandLine::Action::Help);
    }
    const std::string help = ServerCommandLine::Help("tuvra-server");
    for (const char* word :
         {"--port", "--key", "--data-dir", "--tls-cert", "--min-version", "add-account", "--digits"}) {
        EXPECT_NE(help.find(word), std::string::npos) << word;
    }
}

// A command line that must be refused, with a piece of text its reason has to contain. The member
// Args hides the function of that name only inside this struct, so the table below can still call
// the function.
struct BadLine {
    std::vector<std::string> Args;
    const char* ErrorPart;
};

TEST(ServerCommandLineTest, BadArgumentsGiveAOneLineReason) {
    // Some cases look alike but test different rules. Port 70000 is a number above the highest
    // port, 65535, while "12ab" must not be read as 12. A certificate without its key is refused
    // by naming the missing option. add-account has an option set of its own, so --port, valid for
    // serving, is unknown there.
    const std::vector<BadLine> cases = {
        {Args({}), "--data-dir"},
        {Args({"--port", "7357"}), "--data-dir"},
        {Args({"--data-dir", "/d", "--port", "70000"}), "--port"},
        {Args({"--data-dir", "/d", "--port", "-1"}), "--port"},
        {Args({"--data-dir", "/d", "--port", "12ab"}), "--port"},
        {Args({"--data-dir", "/d", "--port"}), "needs a value"},
        {Args({"--data-dir", "/d", "--key", ""}), "--key"},
        {Args({"--data-dir", "/d", "--tls-cert", "c.pem"}), "--tls-key"},
        {Args({"--data-dir", "/d", "--min-version", "new"}), "--min-version"},
        {Args({"--data-dir", "/d", "--colour", "red"}), "unknown option '--colour'"},
        {Args({"--data-dir", "/d", "--port", "1", "--port", "2"}), "twice"},
        {Args({"--data-dir", "/d", "stray"}), "unexpected argument 'stray'"},
        {Args({"add-account", "--data-dir", "/d", "hero"}), "LOGIN and PASSWORD"},
        {Args({"add-account", "--data-dir", "/d", "hero", "pw", "more"}), "LOGIN and PASSWORD"},
        {Args({"add-account", "--data-dir", "/d", "", "pw"}), "LOGIN"},
        {Args({"add-account", "--data-dir", "/d", "hero", ""}), "PASSWORD"},
        {Args({"add-account", "--data-dir", "/d", "hero", "pw", "--digits", "12a4"}), "--digits"},
        {Args({"add-account", "--data-dir", "/d", "hero", "pw", "--sex", "x"}), "--sex"},
        {Args({"add-account", "--data-dir", "/d", "hero", "pw", "--race", "two"}), "--race"},
        {Args({"add-account", "--data-dir", "/d", "hero", "pw", "--port", "1"}), "unknown option"},
        {Args({"add-account", "hero", "pw"}), "--data-dir"},
    };
    for (const BadLine& item : cases) {
        // A new string for each case, so a reason left by the case before cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(ServerCommandLine::Parse(item.Args, error));
        EXPECT_NE(error.find(item.ErrorPart), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    // A rejected digit code is not echoed back.
    std::string error;
    // The result is ignored because the table above already covers the refusal of bad digits; only
    // the wording matters here.
    ServerCommandLine::Parse(Args({"add-account", "--data-dir", "/d", "hero", "pw", "--digits", "98x7"}),
                             error);
    EXPECT_EQ(error.find("98x7"), std::string::npos) << error;
}

TEST(AddAccountCommandTest, AddsThenReplacesAndSaysWhich) {
    Testing::TempFolder folder;
    // Uses the lowest hashing limits, as the test is about the account file and not about the
    // strength of the hash.
    const PasswordHasher hasher(PasswordHasher::Limits::Minimum());
    AddAccountOptions options;
    // Neither folder level has been made by the test, so the command has to create both before it
    // can save.
    options.DataDir = (folder.Path() / "new" / "data").string();
    options.Login = "hero";
    options.Password = "first-secret";
    options.Digits = "5555";
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunAddAccount(options, out, err, hasher), 0) << err.str();
    EXPECT_EQ(out.str(), "added account hero (uid 100)\n");

    options.Password = "second-secret";
    // Leaves the digits out of the second run, to show that replacing an account drops its old
    // code instead of keeping 5555.
    options.Digits.reset();
    options.AccountLevel = 9;
    // Empties the stream, so the next comparison sees only what the second run prints.
    out.str("");
    ASSERT_EQ(RunAddAccount(options, out, err, hasher), 0) << err.str();
    // The same login keeps its uid of 100; a new uid would mean the account was added again.
    EXPECT_EQ(out.str(), "replaced account hero (uid 100)\n");

    // Reads the accounts back through a new store, so the checks below are about what was saved to
    // disk.
    AccountStore store(std::filesystem::path(options.DataDir) / AccountStore::FileName);
    ASSERT_TRUE(store.Load());
    ASSERT_EQ(store.Accounts().size(), 1u);
    const Account& hero = store.Accounts().front();
    // Verify gets only the stored hash and the password, not the hasher used above, so the saved
    // text must be enough to check a password.
    EXPECT_TRUE(PasswordHasher::Verify(hero.PasswordHash, "second-secret"));
    EXPECT_FALSE(hero.HasDigits());
    EXPECT_EQ(hero.AccountLevel, 9);
}

TEST(AddAccountCommandTest, ADamagedAccountsFileIsLeftAloneAndReported) {
    Testing::TempFolder folder;
    const auto file = folder.Path() / LegacyAccountsFile::FileName;
    // The damage is in the file under the legacy name, and it is the only one in the folder, so
    // the command has to read that file too before it adds anything.
    ASSERT_TRUE(Platform::Storage::AtomicFile::Write(file, "{oops"));
    AddAccountOptions options;
    options.DataDir = folder.Path().string();
    options.Login = "hero";
    options.Password = "pw";
    std::ostringstream out;
    std::ostringstream err;
    // Exit code 1 tells a script that nothing was added, and the reason goes to err.
    EXPECT_EQ(RunAddAccount(options, out, err, PasswordHasher(PasswordHasher::Limits::Minimum())), 1);
    EXPECT_NE(err.str().find("accounts.json"), std::string::npos) << err.str();
    // The damaged text must still be there byte for byte, so that someone can repair it by hand.
    EXPECT_EQ(*Platform::Storage::AtomicFile::Read(file), "{oops");
}

TEST(PackagedKeyTest, ReadsTheKeyOfTheClientConfiguration) {
    Testing::TempFolder folder;
    std::string why;
    // The folder has no configuration yet, so there is no key and the reason says which file was
    // looked for.
    EXPECT_FALSE(PackagedKey::FromAssets(folder.Path(), &why));
    EXPECT_NE(why.find("no app_config"), std::string::npos) << why;

    const auto config = folder.Path() / "app_config.json";
    ASSERT_TRUE(
        Platform::Storage::AtomicFile::Write(config, R"({"Host":"ws://127.0.0.1:7357/","Key":"ключ-1"})"));
    // The key holds letters outside ASCII, which must come back as the same UTF-8 bytes.
    EXPECT_EQ(PackagedKey::FromAssets(folder.Path(), &why), "ключ-1");

    // A missing key, a blank one, a number in place of text and a file that is not JSON all give
    // no key rather than an exception.
    for (const char* text : {R"({"Host":"x"})", R"({"Key":""})", R"({"Key":5})", "not json"}) {
        ASSERT_TRUE(Platform::Storage::AtomicFile::Write(config, text));
        EXPECT_FALSE(PackagedKey::FromAssets(folder.Path(), &why)) << text;
        EXPECT_FALSE(why.empty());
    }
}

} // namespace
} // namespace TuvraServer
