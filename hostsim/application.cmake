# The host application and its database: library hostsim_app.
