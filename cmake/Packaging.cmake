# Debian packages made by CPack (scripts/package):
#   hvc              the manager, its translations, icon, desktop entry,
#                    metainfo, manual page and licence
#   hvc-service-sim  the stand-in client service and its scenarios, a
#                    development tool that never goes into the manager's
#                    package
# Run-time dependencies are found by dpkg-shlibdeps from the linked
# libraries; openssl is named because the manager runs /usr/bin/openssl to
# make the client's keys.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hvc)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Halvane developers")
set(CPACK_PACKAGE_CONTACT "Halvane developers <support@halvane.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Packages carry no debugging symbols.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION admin)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://halvane.example/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# One package per group of components. The first line of each description
# is the package's synopsis.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ONE_PER_GROUP)
set(CPACK_COMPONENTS_ALL manager resources service_sim)

set(CPACK_DEBIAN_HVC_PACKAGE_NAME hvc)
set(CPACK_DEBIAN_HVC_PACKAGE_DEPENDS openssl)
set(CPACK_DEBIAN_HVC_DESCRIPTION "desktop manager of the Halvane backup client
The Halvane client manager (hvc) is the window onto the Halvane backup
client service of this host. It shows the archives kept for the host, the
global schedule and task queue, the local schedule and restriction lists,
and starts restores, deletions, verifications and urgent backups. It talks
only to the local client service, which is installed separately.")

set(CPACK_DEBIAN_SIM_PACKAGE_NAME hvc-service-sim)
set(CPACK_DEBIAN_SIM_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_SIM_DESCRIPTION "stand-in Halvane client service for developing hvc
hvc-service-sim creates the exchange lock and the message queues of the
Halvane client service and answers every request of the client manager from
a JSON scenario, so that the manager can be run, shown and measured on a
host without a backup server. It is a development tool, not the client
service. Example scenarios are in /usr/share/hvc-service-sim/scenarios.")

include(CPack)

cpack_add_component_group(hvc)
cpack_add_component_group(sim)
cpack_add_component(manager GROUP hvc)
cpack_add_component(resources GROUP hvc)
cpack_add_component(service_sim GROUP sim)
