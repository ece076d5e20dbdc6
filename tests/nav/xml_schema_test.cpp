// The schema validation the invoice-data export and the online reporting
// rely on: the tax authority's own samples pass, damaged copies do not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "nav/xml_schema.h"

namespace nav {
namespace {

namespace fs = std::filesystem;

// Root of the authority's schemas and samples, under the directory the build passes in as
// RAKTAR_SHARED_DIR; the fixture below skips every test that uses it when wrapper.xsd is not found
// there.
const fs::path kNav = fs::path(RAKTAR_SHARED_DIR) / "nav";

// Reads the whole file as bytes, so the validator sees the sample exactly as stored, line endings
// and encoding included; a file that cannot be opened gives an empty string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces only the first occurrence of from; when from is absent the text comes back unchanged,
// so a damage case built on a tag the sample lacks would still validate and fail the rejection
// test.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Tests on this fixture need the schema files on disk and are skipped, not failed, on machines
// that lack them.
class XmlSchemaTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kNav / "xsd" / "wrapper.xsd")) GTEST_SKIP() << "the authority's schemas are not at " << kNav;
    }
};

TEST_F(XmlSchemaTest, TheAuthoritysInvoiceSamplesAreValid) {
    const XmlSchema schema((kNav / "xsd" / "wrapper.xsd").string());
    // The first error tells why the schema failed to load; the check for empty avoids front() on
    // an empty list.
    ASSERT_TRUE(schema.Ok()) << (schema.Errors().empty() ? "" : schema.Errors().front());
    int n = 0;
    // Entries without the .xml extension are skipped and not counted, so n is the number of
    // documents actually validated.
    for (const auto& e : fs::directory_iterator(kNav / "samples")) {
        if (e.path().extension() != ".xml") continue;
        const auto errors = schema.Validate(ReadAll(e.path()));
        EXPECT_TRUE(errors.empty()) << e.path().filename() << ": " << errors.front();
        ++n;
    }
    // The count pins the sample directory: a lost or extra sample fails here even when every file
    // present validates.
    EXPECT_EQ(n, 30);
}

TEST_F(XmlSchemaTest, TheAuthoritysRequestSamplesAreValid) {
    const XmlSchema schema((kNav / "xsd" / "wrapper-api.xsd").string());
    ASSERT_TRUE(schema.Ok());
    // Every entry of api-samples is validated against the request schema, whatever its extension.
    for (const auto& e : fs::directory_iterator(kNav / "api-samples")) {
        const auto errors = schema.Validate(ReadAll(e.path()));
        EXPECT_TRUE(errors.empty()) << e.path().filename() << ": " << errors.front();
    }
}

TEST_F(XmlSchemaTest, DamagedDocumentsAreRejectedWithTheirLine) {
    const XmlSchema schema((kNav / "xsd" / "wrapper.xsd").string());
    // The damaged copies all derive from this one sample, asserted valid first, so each rejection
    // below comes from its own damage alone.
    const std::string good = ReadAll(kNav / "samples" / "Belfoldi_termekertekesites.xml");
    ASSERT_TRUE(schema.Validate(good).empty());
    struct Case {
        const char* what;
        std::string xml;
    };
    // Four different breakages: a renamed element, a value longer than its type allows, a document
    // cut in the middle, and no content at all.
    const Case cases[] = {
        {"no invoice number", Replaced(good, "<invoiceNumber>", "<invoiceNumbr>")},
        {"a currency code of four letters", Replaced(good, "<currencyCode>HUF", "<currencyCode>HUFF")},
        {"not well-formed", good.substr(0, good.size() / 2)},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        const auto errors = schema.Validate(c.xml);
        ASSERT_FALSE(errors.empty()) << c.what;
        // rfind at position 0 is a starts-with test: the first error must begin with "line ", even
        // for empty input.
        EXPECT_EQ(errors.front().rfind("line ", 0), 0u) << c.what << ": " << errors.front();
    }
}

// Plain TEST, not the fixture, so it runs without the schemas. A schema that cannot be loaded must
// report errors and reject every document instead of accepting it.
TEST(XmlSchema, AMissingSchemaSaysSo) {
    const XmlSchema schema("/nonexistent/schema.xsd");
    EXPECT_FALSE(schema.Ok());
    EXPECT_FALSE(schema.Errors().empty());
    EXPECT_FALSE(schema.Validate("<a/>").empty());
}

}  // namespace
}  // namespace nav
