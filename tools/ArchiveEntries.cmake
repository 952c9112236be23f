# Writes OUTPUT as a zip of ENTRIES (paths relative to the working directory, stored as given).
file(ARCHIVE_CREATE OUTPUT ${OUTPUT} PATHS ${ENTRIES} FORMAT zip)
