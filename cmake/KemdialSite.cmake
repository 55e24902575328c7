# The maker's web site this build defaults to, shared by the Qt and the Win32 front ends.
set(KEMDIAL_SITE_URL "http://example.com/" CACHE STRING
    "The maker's web site: opened by the link labels, whose caption is its host name")
# The links open the site's root page over http and show its host name; refuse anything else here
# rather than ship a link to a wrong page or with an empty caption. The library holds a site
# chosen at run time to the same rule.
set(KEMDIAL_SITE_URL_PATTERN "http://[^/?#]+/?")
if(NOT KEMDIAL_SITE_URL MATCHES "^${KEMDIAL_SITE_URL_PATTERN}$")
    message(FATAL_ERROR "KEMDIAL_SITE_URL must be a site's root URL, such as http://www.example.org/ "
                        "(got \"${KEMDIAL_SITE_URL}\")")
endif()
