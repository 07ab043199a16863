# The Debian package: `cpack -G DEB` in a build folder. Its run-time dependencies are
# computed from the libraries the program links (dpkg-shlibdeps), not written down here.
set(CPACK_PACKAGE_NAME kelvex)
set(CPACK_PACKAGE_VENDOR "Daltren Morvik")
set(CPACK_PACKAGE_CONTACT "Kelvex maintainers <kelvex@daltrenmorvik.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "remove old versions of Pro/ENGINEER files from working directories")
set(CPACK_PACKAGE_DESCRIPTION
    "Every save of a model leaves a new numbered file (bracket.prt.1,
bracket.prt.2, ...), every session a numbered trail file and side files.
Kelvex removes the old versions and the side files named, in one folder or
in a whole tree, and tells how many files it removed. It runs as a window
on the desktop, or as a command on a server or over ssh.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.daltrenmorvik.example/morvik")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
