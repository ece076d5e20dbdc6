// Reading values out of an InvoiceData document in tests: the texts of the
// nodes an XPath expression selects, with the prefixes d (data), base and
// common bound to the authority's namespaces.
#pragma once

#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <string>
#include <vector>

namespace nav::testing {

inline std::vector<std::string> Query(const std::string& xml, const std::string& xpath) {
    std::vector<std::string> out;
    xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "q.xml", nullptr, XML_PARSE_NONET);
    if (!doc) return {"<not well-formed>"};
    xmlXPathContextPtr ctx = xmlXPathNewContext(doc);
    xmlXPathRegisterNs(ctx, BAD_CAST "d", BAD_CAST "http://schemas.nav.gov.hu/OSA/3.0/data");
    xmlXPathRegisterNs(ctx, BAD_CAST "base", BAD_CAST "http://schemas.nav.gov.hu/OSA/3.0/base");
    xmlXPathRegisterNs(ctx, BAD_CAST "common", BAD_CAST "http://schemas.nav.gov.hu/NTCA/1.0/common");
    xmlXPathObjectPtr r = xmlXPathEvalExpression(BAD_CAST xpath.c_str(), ctx);
    if (r && r->nodesetval) {
        for (int i = 0; i < r->nodesetval->nodeNr; ++i) {
            xmlChar* t = xmlNodeGetContent(r->nodesetval->nodeTab[i]);
            out.emplace_back(reinterpret_cast<const char*>(t));
            xmlFree(t);
        }
    }
    if (r) xmlXPathFreeObject(r);
    xmlXPathFreeContext(ctx);
    xmlFreeDoc(doc);
    return out;
}

// The single text an expression selects; "<none>" or "<many>" otherwise.
inline std::string One(const std::string& xml, const std::string& xpath) {
    const std::vector<std::string> v = Query(xml, xpath);
    if (v.empty()) return "<none>";
    if (v.size() > 1) return "<many>";
    return v.front();
}

}  // namespace nav::testing
