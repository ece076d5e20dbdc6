// Validation of an XML document against an XML Schema (XSD), through
// libxml2. The schema is read from its file once; the imports it names are
// resolved relative to that file. Nothing here touches the network: libxml2
// is told not to fetch anything.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace nav {

class XmlSchema {
public:
    // Reads and compiles the schema; Ok() tells whether that worked, and
    // Errors() then says why not.
    explicit XmlSchema(const std::string& xsdPath);
    ~XmlSchema();
    XmlSchema(const XmlSchema&) = delete;
    XmlSchema& operator=(const XmlSchema&) = delete;

    bool Ok() const { return schema_ != nullptr; }
    const std::vector<std::string>& Errors() const { return schemaErrors_; }

    // Validates a whole document given as its bytes (UTF-8 XML). Answers the
    // problems found, each as "line N: message"; empty means valid. A
    // document that is not well-formed XML answers its parse errors.
    std::vector<std::string> Validate(const std::string& xml) const;

private:
    struct Schema;
    Schema* schema_ = nullptr;
    std::vector<std::string> schemaErrors_;
};

}  // namespace nav
