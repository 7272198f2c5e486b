// The declaration a component header needs for its `static void Describe(sd::TypeInfo<T>&)`;
// the definition (platform/core/Reflection.h) is needed only where Describe is written.
#pragma once

namespace sd {

template <class T>
class TypeInfo;

}  // namespace sd
