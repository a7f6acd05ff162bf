#include <pathwell/listbarpages.h>
#include <pathwell/ppggroups.h>

namespace PathwellControls {

QList<PropertyPage *> createListbarPages(QWidget *parent) {
    return {
        new ppgGroups(parent),
    };
}

} // namespace PathwellControls
