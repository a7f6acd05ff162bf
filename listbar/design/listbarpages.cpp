/*
 * Builds the listbar's three property pages (groups, large images, small images), each parented to
 * the given widget.
 */
#include <pathwell/listbarpages.h>
#include <pathwell/ppggroups.h>
#include <pathwell/ppgimages.h>

namespace PathwellControls {

QList<PropertyPage *> createListbarPages(QWidget *parent) {
    return {
        new ppgGroups(parent),
        new ppgLargeImages(parent),
        new ppgSmallImages(parent),
    };
}

} // namespace PathwellControls
