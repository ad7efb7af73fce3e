#include "model/catalogue/CatalogueServices.h"

#include "engine/core/Properties.h"

CatalogueServices& catalogueServices() {
    static CatalogueServices services;
    return services;
}

std::string catalogueLocalizedText(const char* key) {
    const Properties* properties = catalogueServices().globalProperties;
    if (properties != nullptr) {
        if (const char* text = properties->getString(key)) {
            return text;
        }
    }
    return key;
}
