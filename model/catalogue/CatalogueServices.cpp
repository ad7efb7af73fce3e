/*
 * Holds the one shared services record, created on the first call.
 */
#include "model/catalogue/CatalogueServices.h"

CatalogueServices& catalogueServices() {
    static CatalogueServices services;
    return services;
}
