# Sign-on and command entry screens: library hostsim (links hostsim_app).
