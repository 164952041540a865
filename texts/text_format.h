// A text of the catalogues that is a format, checked when the game is compiled: a call's
// arguments must be, in order, what the text's conversions take (%d an int, %u an unsigned, %s
// a text), or the call does not compile. The compiler checks formats written in the code itself
// against their arguments by wsprintfA's own declaration.
#pragma once

#include <type_traits>

#include "texts/text_ids.h"

template <typename T>
consteval char ConversionFor() {
  if constexpr (std::is_same_v<T, int>) return 'd';
  if constexpr (std::is_same_v<T, unsigned>) return 'u';
  if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) return 's';
  return '?';
}

template <typename... Args>
struct TextFormat {
  TextId id;
  // From a TextId, wherever a call takes a format.
  consteval TextFormat(TextId text) : id(text) {
    const char taken[] = {ConversionFor<Args>()..., '\0'};
    const char* wanted = kTextConversions[text];
    int i = 0;
    while (taken[i] != '\0' && taken[i] == wanted[i]) ++i;
    if (taken[i] != wanted[i]) throw "the arguments do not fit the conversions of the text";
  }
};

// The format parameter of a call whose arguments are Args: deduced from them, never from it.
template <typename... Args>
using TextFormatOf = TextFormat<std::type_identity_t<Args>...>;
