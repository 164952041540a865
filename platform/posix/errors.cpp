// errno as the file layer reports it through GetLastError, one reason for each failure a
// player can meet, so the message names what is really wrong.
#include <cerrno>

#include "platform/posix/posix.h"

namespace posix {

plat::DWORD ErrorFromErrno(int error) {
  switch (error) {
    case ENOENT:
      return plat::ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return plat::ERROR_DIRECTORY;
    case ENAMETOOLONG:
      return plat::ERROR_FILENAME_EXCED_RANGE;
    case ELOOP:
      return plat::ERROR_CANT_RESOLVE_FILENAME;
    case EROFS:
      return plat::ERROR_WRITE_PROTECT;
    case EWOULDBLOCK:
      return plat::ERROR_SHARING_VIOLATION;
    case ENOSPC:
    case EDQUOT:
      return plat::ERROR_DISK_FULL;
    case EFBIG:
      return plat::ERROR_FILE_TOO_LARGE;
    case EEXIST:
      return plat::ERROR_FILE_EXISTS;
    case EMFILE:
    case ENFILE:
      return plat::ERROR_TOO_MANY_OPEN_FILES;
    case EISDIR:
    case ENXIO:
    case ENODEV:
      return plat::ERROR_BAD_FILE_TYPE;
    default:
      return plat::ERROR_ACCESS_DENIED;
  }
}

}  // namespace posix
