# `cmake --install` puts the game under the prefix: the executable in bin/,
# its data in share/spokes/ (where the game looks for it beside its own
# folder, see engine::DataFolder) and a desktop entry with its icon.
install(TARGETS spokes RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/data/ DESTINATION share/spokes/data
        FILES_MATCHING PATTERN "*.json" PATTERN "*.xml")
install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/spokes.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/spokes.svg
        DESTINATION share/icons/hicolor/scalable/apps)
