korvo_program(normprob probability/normprob)
korvo_program(binprob probability/binprob)
