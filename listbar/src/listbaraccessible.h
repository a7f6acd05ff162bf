#pragma once

namespace PathwellControls {

// Makes assistive technology see every Listbar's headers and the open group's visible items
// as children with their texts and a press action. Installs once; later calls do nothing.
void installListbarAccessibility();

} // namespace PathwellControls
