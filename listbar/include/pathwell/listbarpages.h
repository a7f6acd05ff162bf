#pragma once

#include <pathwell/pathwell_export.h>
#include <pathwell/propertypage.h>

#include <QList>

class QWidget;

namespace PathwellControls {

// The Listbar's own property pages, in the order a host shows them: "Groups", "Large Images",
// "Small Images". The pages belong to the parent.
PATHWELL_EXPORT QList<PropertyPage *> createListbarPages(QWidget *parent);

} // namespace PathwellControls
