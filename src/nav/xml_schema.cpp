/*
 * Wraps libxml2's schema compilation and validation, with every libxml2 error message gathered
 * into a string vector through Collect. The constructor compiles the schema once and keeps either
 * the compiled schema or the reasons it failed. Validate parses each document from memory,
 * validates it against that schema and answers the collected messages. The process-wide libxml2
 * error handler is pointed at a local vector only around the calls that need it and is reset
 * afterwards.
 */
#include "nav/xml_schema.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

namespace nav {
namespace {

// Collects libxml2's structured errors as "line N: message".
void Collect(void* ctx, const xmlError* error) {
    auto* out = static_cast<std::vector<std::string>*>(ctx);
    // Trailing newlines and spaces are trimmed so that each entry stays on one line.
    std::string msg = error->message ? error->message : "unknown error";
    while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
    out->push_back("line " + std::to_string(error->line) + ": " + msg);
}

// libxml2 declares the handler's error argument non-const in older releases.
void CollectCompat(void* ctx, xmlErrorPtr error) { Collect(ctx, error); }

// Never fetch anything from the network, never expand entities.
constexpr int kParseOptions = XML_PARSE_NONET;

}  // namespace

struct XmlSchema::Schema {
    xmlSchemaPtr schema = nullptr;
};

XmlSchema::XmlSchema(const std::string& xsdPath) {
    // Installed before the parser context exists, so a failure to open or read the schema file is
    // collected too; it is reset on every path out.
    xmlSetStructuredErrorFunc(&schemaErrors_, CollectCompat);
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(xsdPath.c_str());
    if (!parser) {
        xmlSetStructuredErrorFunc(nullptr, nullptr);
        schemaErrors_.push_back("cannot open schema " + xsdPath);
        return;
    }
    xmlSchemaSetParserStructuredErrors(parser, CollectCompat, &schemaErrors_);
    xmlSchemaPtr s = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    if (!s) {
        // A generic reason is added when libxml2 reported none, so Errors() is not empty whenever
        // Ok() is false.
        if (schemaErrors_.empty()) schemaErrors_.push_back("cannot read schema " + xsdPath);
        return;
    }
    schema_ = new Schema{s};
}

XmlSchema::~XmlSchema() {
    if (schema_) xmlSchemaFree(schema_->schema);
    delete schema_;
}

std::vector<std::string> XmlSchema::Validate(const std::string& xml) const {
    std::vector<std::string> errors;
    // Without a compiled schema, every call answers the construction errors instead.
    if (!schema_) return schemaErrors_.empty() ? std::vector<std::string>{"no schema"} : schemaErrors_;
    xmlParserCtxtPtr pctx = xmlNewParserCtxt();
    if (!pctx) return {"out of memory"};
    // Parse errors come through the global handler, validation errors through the validation
    // context's handler; both write into errors.
    xmlSetStructuredErrorFunc(&errors, CollectCompat);
    xmlDocPtr doc = xmlCtxtReadMemory(pctx, xml.data(), static_cast<int>(xml.size()), "document.xml", nullptr,
                                      kParseOptions);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    xmlFreeParserCtxt(pctx);
    if (!doc) {
        if (errors.empty()) errors.push_back("line 0: not well-formed XML");
        return errors;
    }
    xmlSchemaValidCtxtPtr vctx = xmlSchemaNewValidCtxt(schema_->schema);
    xmlSchemaSetValidStructuredErrors(vctx, CollectCompat, &errors);
    const int rc = xmlSchemaValidateDoc(vctx, doc);
    xmlSchemaFreeValidCtxt(vctx);
    xmlFreeDoc(doc);
    // A nonzero result with no message still yields an entry, so an empty answer always means
    // valid.
    if (rc != 0 && errors.empty()) errors.push_back("line 0: invalid document");
    return errors;
}

}  // namespace nav
