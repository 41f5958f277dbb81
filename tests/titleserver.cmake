# The title service signs and hashes with the system's crypto library (libssl-dev).
find_package(OpenSSL REQUIRED)
target_link_libraries(sidestrike_titleserver PUBLIC OpenSSL::Crypto)
