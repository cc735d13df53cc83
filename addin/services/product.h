#pragma once
// The product's fixed addresses: the one place that names them.
#include <string_view>

namespace product {

// Shown in the header of the error log in the Immediate window.
inline constexpr std::string_view SupportAddress = "support@quillo.example.com";
// The web site's base address; the Help menu's pages are taken below it.
inline constexpr std::string_view WebSiteBase = "https://www.quillo.example.com";

}  // namespace product
