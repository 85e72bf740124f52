// Who may ask the server anything: the Host, the token by cookie or Bearer,
// and the token header that a change needs besides the cookie.
#include <gtest/gtest.h>

#include "web/web_auth.h"

namespace {

const std::string kToken = "0123456789abcdef0123456789abcdef";

}  // namespace

TEST(WebAuth, HostMustBeTheAddressListenedOn) {
    const WebSite loop = make_site("127.0.0.1", false, false, 8765, kToken);
    const WebSite lan = make_site("192.168.1.20", false, false, 8765, kToken);
    const WebSite any = make_site("0.0.0.0", false, true, 8765, kToken);
    const WebSite v6 = make_site("::1", true, false, 8765, kToken);
    struct Case {
        const WebSite* site;
        const char* host;  // null: no Host header
        bool taken;
    };
    const Case cases[] = {
        {&loop, "127.0.0.1:8765", true},
        {&loop, "localhost:8765", true},
        {&loop, "127.0.0.1:8766", false},
        {&loop, "127.0.0.1", false},
        {&loop, "attacker.example:8765", false},  // a DNS name rebound to this address
        {&loop, "LOCALHOST:8765", false},
        {&loop, nullptr, false},
        {&loop, "", false},
        {&lan, "192.168.1.20:8765", true},
        {&lan, "localhost:8765", false},
        {&lan, "127.0.0.1:8765", false},
        {&any, "10.1.2.3:8765", true},
        {&any, "[fe80::1]:8765", true},
        {&any, "10.1.2.3:80", false},
        {&any, "kegwise.example:8765", false},
        {&any, "10.1.2.3.4:8765", false},
        {&v6, "[::1]:8765", true},
        {&v6, "localhost:8765", true},
        {&v6, "::1:8765", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host ? c.host : "(none)");
        const std::string host = c.host ? c.host : "";
        EXPECT_EQ(host_allowed(*c.site, c.host ? &host : nullptr), c.taken);
    }
}

TEST(WebAuth, TheTokenByCookieOrBearer) {
    const WebSite site = make_site("127.0.0.1", false, false, 8765, kToken);
    using H = std::vector<HttpHeader>;
    EXPECT_EQ(credential_of(site, H{{"Cookie", "kegwise_8765=" + kToken}}), Credential::Cookie);
    EXPECT_EQ(credential_of(site, H{{"cookie", "a=1; kegwise_8765=" + kToken + "; b=2"}}), Credential::Cookie);
    EXPECT_EQ(credential_of(site, H{{"Cookie", "a=1"}, {"Cookie", "kegwise_8765=" + kToken}}), Credential::Cookie);
    EXPECT_EQ(credential_of(site, H{{"Authorization", "Bearer " + kToken}}), Credential::Bearer);
    // Refused: another port's cookie, a wrong or cut token, another scheme, nothing.
    EXPECT_EQ(credential_of(site, H{{"Cookie", "kegwise_8766=" + kToken}}), Credential::None);
    EXPECT_EQ(credential_of(site, H{{"Cookie", "xkegwise_8765=" + kToken}}), Credential::None);
    EXPECT_EQ(credential_of(site, H{{"Cookie", "kegwise_8765=" + kToken.substr(1)}}), Credential::None);
    EXPECT_EQ(credential_of(site, H{{"Cookie", "kegwise_8765=" + kToken + "0"}}), Credential::None);
    EXPECT_EQ(credential_of(site, H{{"Authorization", "Basic " + kToken}}), Credential::None);
    EXPECT_EQ(credential_of(site, H{{"Authorization", "Bearer"}}), Credential::None);
    EXPECT_EQ(credential_of(site, H{{"X-Kegwise-Token", kToken}}), Credential::None);  // the header alone is no login
    EXPECT_EQ(credential_of(site, H{}), Credential::None);
    EXPECT_EQ(credential_of(make_site("127.0.0.1", false, false, 8765, ""), H{{"Cookie", "kegwise_8765="}}),
              Credential::None);
}

TEST(WebAuth, AChangeNeedsTheTokenInAHeader) {
    const WebSite site = make_site("127.0.0.1", false, false, 8765, kToken);
    using H = std::vector<HttpHeader>;
    EXPECT_TRUE(csrf_token_present(site, H{{"X-Kegwise-Token", kToken}}));
    EXPECT_TRUE(csrf_token_present(site, H{{"Authorization", "Bearer " + kToken}}));
    EXPECT_FALSE(csrf_token_present(site, H{{"Cookie", "kegwise_8765=" + kToken}}));
    EXPECT_FALSE(csrf_token_present(site, H{{"X-Kegwise-Token", "f" + kToken.substr(1)}}));
    EXPECT_TRUE(changes_state("POST"));
    EXPECT_TRUE(changes_state("PUT"));
    EXPECT_TRUE(changes_state("DELETE"));
    EXPECT_FALSE(changes_state("GET"));
    EXPECT_FALSE(changes_state("HEAD"));
    const std::string cookie = pairing_cookie(site);
    for (const char* part : {"kegwise_8765=", "; HttpOnly", "; SameSite=Strict", "; Path=/"})
        EXPECT_NE(cookie.find(part), std::string::npos) << part;
    EXPECT_EQ(cookie.find("Domain"), std::string::npos);
}
