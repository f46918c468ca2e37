# Installed, the program and its Images/ have a folder of their own; the
# shipped size files lie under the shared data, whence the first start copies
# them into the player's data folder.
include(GNUInstallDirs)
set(ZUMBEL_INSTALL_PROGRAMDIR ${CMAKE_INSTALL_LIBDIR}/zumbel)
set(ZUMBEL_INSTALL_FILESDIR ${CMAKE_INSTALL_DATADIR}/zumbel/Files)
