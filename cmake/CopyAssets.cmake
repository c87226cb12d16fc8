# Copies the data folder into the application folder. file(COPY) keeps the files'
# times and skips those already there with the same time, so an unchanged tree
# costs one look at each file.
file(COPY ${SRC}/ DESTINATION ${DST} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
