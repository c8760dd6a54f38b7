# `cpack -G DEB` in the build folder makes a Debian package of what
# Install.cmake installs, under /usr.

set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VENDOR ${ZARV_ORGANISATION})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${ZARV_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configure a PC for a customer and quote its price")
set(CPACK_PACKAGE_DESCRIPTION
    "Quorvane (ZARV) is the desktop program with which a computer dealer
configures one PC for a customer, dialog by dialog, and sees the running
price. The quotation goes to the screen, into a report file, to the printer
or into a PDF file. Configurations are saved in compact binary files and
loaded again as the starting point of the next quote.

Report, To Invoice makes numbered invoices as PDF files and keeps each one,
with the configuration it was made from, in an invoice register that never
gives a number twice.

The package also holds zarv-cfg, which quotes, checks, copies and prints
saved configurations from the command line, and makes, lists and reprints
invoices (zarv-cfg invoice, invoices and reprint).")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Folders that only the package creates get the usual modes, whatever the umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libpq is loaded when a register on a server is first named, so no program records it as
# needed: dpkg-shlibdeps cannot find it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libpq5")
# The quotation's fixed-pitch font, the platform plugin for Wayland sessions, and Qt's own
# translations for its standard dialogs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, qt6-wayland, qt6-translations-l10n")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
